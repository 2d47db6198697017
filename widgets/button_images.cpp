/*
 * Picks the pictures for a button's four states from one strip column, and lets a state without a
 * row of its own borrow a picture from another. A backdrop, if there is one, goes under each frame
 * as it is cut.
 */
#include "widgets/button_images.h"

#include <QPainter>

namespace widgets {
namespace {

constexpr int kSecondRow = 1;
constexpr int kTrackingRow = 2;
constexpr int kRowsOfAFullSet = 4;

QPixmap setInto(const QPixmap& backdrop, const QPixmap& frame)
{
    if (backdrop.isNull())
        return frame;

    const QSize inner = frame.deviceIndependentSize().toSize();
    const QSize outer = inner.expandedTo(backdrop.deviceIndependentSize().toSize());
    QPixmap canvas(outer * frame.devicePixelRatio());
    canvas.setDevicePixelRatio(frame.devicePixelRatio());
    canvas.fill(Qt::transparent);

    QPainter painter(&canvas);
    // Source mode replaces pixels instead of blending, so the backdrop shows only around the
    // frame, not through it. A 20x10 frame on a 40x30 backdrop lands at (10, 10).
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, backdrop);
    painter.drawPixmap((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2, frame);
    return canvas;
}

} // namespace

ButtonImages ButtonImages::cut(const FrameStrip& strip, const Options& options)
{
    const auto row = [&](int index) { return setInto(options.backdrop, strip.frame(index, options.column)); };

    ButtonImages images;
    images.first = row(0);
    images.second = strip.rows > kSecondRow ? row(kSecondRow) : images.first;
    const QPixmap& on = options.swapped ? images.second : images.first;
    images.tracking = strip.rows > kTrackingRow ? row(kTrackingRow) : on;
    // Without the option only exactly four rows include a disabled one: with three or five,
    // `disabled` is the first picture.
    const bool hasDisabledRow = options.lastRowIsDisabled || strip.rows == kRowsOfAFullSet;
    images.disabled = hasDisabledRow ? row(strip.rows - 1) : images.first;
    return images;
}

} // namespace widgets
