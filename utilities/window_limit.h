#pragma once

#include "utilities/export.h"

class QWidget;

namespace NS_Utilities {

/// The most windows, of all programs together, that the desktop may hold.
inline constexpr int kDesktopWindowLimit = 5500;

/// [any thread] For a window just created: returns it, unless the desktop holds too many. Then it is deleted,
/// the user is told unless `silent`, and the result is null. Off the GUI thread nothing is checked.
KVUTILITIES_EXPORT QWidget* checkForSystemLimit(QWidget* widget, const char* caption, bool silent);

} // namespace NS_Utilities
