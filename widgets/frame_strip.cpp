/*
 * Cuts single frames out of a combined image and derives their disabled and focus looks. Sizes are
 * worked out in image pixels for cutting and divided by the device pixel ratio for layout. Both
 * looks pass through one helper that gives them the frame's ratio and transparency.
 */
#include "widgets/frame_strip.h"

#include "utilities/images.h"

#include <QPainter>
#include <QWidget>

namespace widgets {
namespace {

QPixmap withShapeOf(const QPixmap& frame, QImage look)
{
    // Must precede the painting: only with equal ratios does the frame cover the whole look.
    look.setDevicePixelRatio(frame.devicePixelRatio());
    if (frame.hasAlphaChannel() && !look.hasAlphaChannel()) {
        look.convertTo(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&look);
        // Keeps the look's colours and multiplies them by the frame's alpha.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawPixmap(0, 0, frame);
    }
    return QPixmap::fromImage(std::move(look));
}

} // namespace

QSize FrameStrip::storedFrameSize() const
{
    // The division rounds down, so an image 100 pixels high with 3 rows has frames of 33 and
    // leaves its last line unused.
    return rows > 0 && columns > 0 ? QSize(image.width() / columns, image.height() / rows) : QSize(0, 0);
}

QSize FrameStrip::frameSize() const
{
    return storedFrameSize() / image.devicePixelRatio();
}

void FrameStrip::fit(QWidget& widget) const
{
    if (!isEmpty())
        widget.setFixedSize(frameSize());
}

bool FrameStrip::contains(int row, int column) const
{
    return !isEmpty() && row >= 0 && row < rows && column >= 0 && column < columns;
}

QPixmap FrameStrip::frame(int row, int column) const
{
    if (!contains(row, column))
        return {};
    const QSize size = storedFrameSize();
    // Row 2 of a 40 by 90 image with 3 rows and 1 column is the 40 by 30 area that starts at y =
    // 60.
    return image.copy({{column * size.width(), row * size.height()}, size});
}

void FrameStrip::draw(QPainter& painter, int row, int column, const QPoint& at) const
{
    if (contains(row, column))
        NS_Utilities::drawPartialPixmap(painter, {column, row}, image, {columns, rows}, &at);
}

QPixmap disabledLook(const QPixmap& frame)
{
    return withShapeOf(frame, NS_Utilities::applyGreyTransformation(frame));
}

QPixmap focusLook(const QPixmap& frame, const QColor& focusColour)
{
    return withShapeOf(frame, NS_Utilities::applyFocusHilite(focusColour, frame));
}

} // namespace widgets
