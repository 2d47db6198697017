/*
 * Decides when a widget shows its focus look, supplies the tint and dotted outline for it, and
 * passes the focus on to an enclosing editor.
 */
#include "widgets/focus.h"

#include "include/editor_extensions.h"
#include "widgets/ancestors.h"

#include <QPainter>

namespace widgets {
namespace {

constexpr int kFullLevel = 255;
constexpr int kMiddleGrey = 128;

} // namespace

bool showsFocus(const QWidget& widget, const QColor& focusColour)
{
    return focusColour.isValid() && widget.hasFocus();
}

QColor tintedForFocus(const QColor& colour, const QColor& focusColour)
{
    const int least = focusColour.saturation();
    // Maps 0 to 255 onto the span from the focus colour's saturation to 255. If that is 155, a
    // saturation of 51 becomes 155 + 100 * 51 / 255 = 175.
    const int saturation = least + (kFullLevel - least) * colour.saturation() / kFullLevel;
    return QColor::fromHsv(focusColour.hue(), saturation, colour.value());
}

void drawFocusRect(QPainter& painter, const QRect& area, const QColor& background)
{
    const QColor dots = qGray(background.rgb()) < kMiddleGrey ? Qt::white : Qt::black;
    painter.save();
    painter.setPen(QPen(QBrush(dots, Qt::Dense4Pattern), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, hence the
    // smaller one.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

void focusEnclosingPanel(QWidget& widget)
{
    if (QWidget* panel = nearestWith<IEditorExtensions>(&widget))
        panel->setFocus();
}

} // namespace widgets
