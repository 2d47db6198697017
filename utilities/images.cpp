/*
 * Makes altered copies of pixmaps for the disabled, focused and faded looks, and also draws frames
 * of a strip and loads pictures by name. The three looks share one pass over the pixels,
 * mapColours, and differ in the colour function they hand to it. Only the focus look in black
 * leaves that path and paints a frame instead. The caller's pixmap stays unchanged.
 */
#include "utilities/images.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <span>

namespace NS_Utilities {
namespace {

constexpr int kFullLevel = 255;

// The weights add up to 100, so the weighted sum divided by 100 stays within 0 to 255.
constexpr int kRedPercent = 56;
constexpr int kGreenPercent = 33;
constexpr int kBluePercent = 11;
constexpr int kDarkestGrey = 50;

constexpr QColor kInnerFrameColour(60, 60, 60);

constexpr float kFadeSaturationLoss = 0.85F;
constexpr float kFadeBrightening = 0.65F;

/// An opaque copy with `transform` applied to the colour of each pixel.
template <class Transform>
QImage mapColours(const QPixmap& pixmap, Transform transform)
{
    // This format stores each pixel as one QRgb with colours not premultiplied by alpha, which the
    // cast below relies on. A null pixmap has no rows and gives a null image.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < image.height(); ++row) {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(row)), image.width()))
            pixel = transform(QColor(pixel)).rgb();
    }
    return std::move(image).convertToFormat(QImage::Format_RGB32);
}

/// Draws on the outermost pixels of the area; `drawRect` itself goes one further right and down.
void drawOutline(QPainter& painter, const QRect& area)
{
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

// Takes the pixmap by value, so that painting changes only this copy.
QImage withFocusFrame(QPixmap pixmap)
{
    if (pixmap.isNull())
        return {};

    // The painter works in device independent units: a pixmap 64 pixels wide with a ratio of 2 is
    // framed as 32 wide.
    const QSize size = pixmap.deviceIndependentSize().toSize();
    QPainter painter(&pixmap);
    drawOutline(painter, {0, 0, size.width() - 1, size.height() - 1});
    painter.setPen(QPen(kInnerFrameColour, 0));
    drawOutline(painter, {1, 1, size.width() - 2, size.height() - 2});
    painter.end();
    return pixmap.toImage();
}

} // namespace

QImage applyGreyTransformation(const QPixmap& pixmap)
{
    return mapColours(pixmap, [](const QColor& pixel) {
        const int weighted =
            kRedPercent * pixel.red() + kGreenPercent * pixel.green() + kBluePercent * pixel.blue();
        // Pure red gives 56 * 255 / 100 = 142. Pure blue gives 28 and is raised to 50.
        const int grey = std::max(weighted / 100, kDarkestGrey);
        return QColor(grey, grey, grey);
    });
}

QImage applyFocusHilite(const QColor& colour, const QPixmap& pixmap)
{
    if (colour.rgb() == qRgb(0, 0, 0))
        return withFocusFrame(pixmap);

    return mapColours(pixmap, [hue = colour.hue(), least = colour.saturation()](const QColor& pixel) {
        // Squeezes the saturation into the range from least to 255. With least 55, a pixel
        // saturation of 0 becomes 55, 51 becomes 55 + 200 * 51 / 255 = 95, and 255 stays 255.
        const int saturation = least + (kFullLevel - least) * pixel.saturation() / kFullLevel;
        return QColor::fromHsv(hue, saturation, pixel.value());
    });
}

QImage applyFade(const QPixmap& pixmap)
{
    const auto share = [](int level, float factor) {
        return static_cast<int>(static_cast<float>(level) * factor);
    };
    return mapColours(pixmap, [share](const QColor& pixel) {
        const QColor hsv = pixel.toHsv();
        // Saturation 150 loses 127 and becomes 23. Value 100 gains 100 of the 155 missing to full
        // and becomes 200. Both shares are cut to whole numbers.
        return QColor::fromHsv(hsv.hue(), hsv.saturation() - share(hsv.saturation(), kFadeSaturationLoss),
                               hsv.value() + share(kFullLevel - hsv.value(), kFadeBrightening));
    });
}

void drawPartialPixmap(QPainter& painter, const QPoint& cell, const QPixmap& strip, const QSize& grid,
                       const QPoint* destination)
{
    // An empty grid would also divide by zero below.
    if (grid.isEmpty() || cell.y() < 0 || cell.y() >= grid.height())
        return;

    // Qt reads an empty source rectangle as "the whole pixmap".
    const QSize frame(strip.width() / grid.width(), strip.height() / grid.height());
    if (frame.isEmpty())
        return;

    // With frames of 16 by 16, cell (2, 1) starts at (32, 16) in the strip.
    const QPoint corner(cell.x() * frame.width(), cell.y() * frame.height());
    painter.drawPixmap(destination ? *destination : QPoint(), strip, QRect(corner, frame));
}

QPixmap loadPixmap(const QString& name)
{
    // Sorted by name, so the first collection in that order wins when several hold the picture.
    for (const QFileInfo& collection : QDir(":/images").entryInfoList(QDir::Dirs, QDir::Name)) {
        if (QPixmap pixmap(collection.filePath() + '/' + name); !pixmap.isNull())
            return pixmap;
    }
    return {"./images/" + name};
}

} // namespace NS_Utilities
