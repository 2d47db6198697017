#pragma once

#include "utilities/export.h"

#include <Qt>

// Qt answers these questions only on the GUI thread. Any other thread gets what the GUI thread saw last.

namespace NS_Utilities {

/// The bits of the editor's modifier word.
inline constexpr int kShiftModifier = 0x100;
inline constexpr int kControlModifier = 0x200;
inline constexpr int kAltModifier = 0x400;

KVUTILITIES_EXPORT int toModifierWord(Qt::KeyboardModifiers modifiers);

/// [any thread] The modifier keys that are held down now; 0 for none.
KVUTILITIES_EXPORT int modifierState();

/// [any thread] On the GUI thread closes the topmost popup, if any. True when no popup is left open.
KVUTILITIES_EXPORT bool cancelPopupWidgets();

/// [any thread] Whether a modal widget is open; false while there is no application.
KVUTILITIES_EXPORT bool modalWidgetActive();

} // namespace NS_Utilities
