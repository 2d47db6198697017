#pragma once

#include "widgets/export.h"

#include <QColor>

class QPainter;
class QRect;
class QWidget;

namespace widgets {

/// Whether the widget wears its focus look; an invalid colour means that it has none.
KVWIDGETS_EXPORT bool showsFocus(const QWidget& widget, const QColor& focusColour);

/// The colour in the hue of the focus colour, at least as saturated as that, and as bright as before.
KVWIDGETS_EXPORT QColor tintedForFocus(const QColor& colour, const QColor& focusColour);

/// A dotted line on the outermost pixels of the area, black or white, whichever shows on `background`.
KVWIDGETS_EXPORT void drawFocusRect(QPainter& painter, const QRect& area, const QColor& background);

/// Hands the keyboard focus to the editor window that holds the widget, if one does.
KVWIDGETS_EXPORT void focusEnclosingPanel(QWidget& widget);

} // namespace widgets
