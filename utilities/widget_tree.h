#pragma once

#include "utilities/export.h"

class QPixmap;
class QWidget;

// Everything here is for the GUI thread.

namespace NS_Utilities {

/// The widget and all widgets below it; for null, all widgets of the application.
KVUTILITIES_EXPORT int numberOfWidgets(QWidget* widget);

/// Stores a faded picture of the widget. Does nothing when either pointer is null.
KVUTILITIES_EXPORT void createDisabledImage(QWidget* widget, QPixmap* result);

/// Replaces the widget's children by a faded picture of it (`hide`), or brings them back. With `whole` the
/// picture is dropped and the widget itself is meant: hiding then deletes it once the event loop runs.
KVUTILITIES_EXPORT void hideShowWidgets(bool hide, QWidget* widget, bool whole);

} // namespace NS_Utilities
