// Renders every SVG file below a folder into PNG files beside it, at its size and at twice its size. A
// drawing whose root says data-crop="margins" loses its transparent margins, and its PNG files keep the
// offset of what is left, in the pixels of the smaller one.

#include "artwork/cut_picture.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <iostream>

namespace {

/// Qt's mark of a picture at twice the size. A drawing so named is the other one's at that size.
constexpr auto kSharpSuffix = "@2x";

bool isOpaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32).convertToFormat(image.format()) == image;
}

bool asksToBeCropped(const QFileInfo& drawing)
{
    QFile file(drawing.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    return reader.readNextStartElement()
           && reader.attributes().value("data-crop") == QLatin1String("margins");
}

/// The smallest rectangle that holds every pixel that is not wholly transparent.
QRect paintedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        const auto* const row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QImage drawn(QSvgRenderer& renderer, int scale)
{
    QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

bool save(QImage image, const QFileInfo& drawing, const QString& suffix)
{
    // A picture that fills its rectangle gets no alpha channel.
    if (isOpaque(image))
        image.convertTo(QImage::Format_RGB32);
    return image.save(drawing.dir().filePath(drawing.completeBaseName() + suffix + ".png"));
}

/// Also at twice the size, under Qt's name for that, for screens with more pixels than Qt's. A cut picture
/// loses the same margins at both sizes, so that both lie at the same offset.
bool render(const QFileInfo& drawing)
{
    QSvgRenderer renderer(drawing.filePath());
    const QFileInfo otherwise(drawing.dir().filePath(drawing.completeBaseName() + kSharpSuffix + ".svg"));
    QSvgRenderer sharpRenderer(otherwise.exists() ? otherwise.filePath() : drawing.filePath());
    if (!renderer.isValid() || !sharpRenderer.isValid()
        || sharpRenderer.defaultSize() != renderer.defaultSize())
        return false;

    QImage image = drawn(renderer, 1);
    QImage sharp = drawn(sharpRenderer, 2);
    if (asksToBeCropped(drawing)) {
        const QRect area = paintedArea(image);
        const QString offset = QStringLiteral("%1 %2").arg(area.x()).arg(area.y());
        image = image.copy(area);
        image.setOffset(area.topLeft());
        sharp = sharp.copy({area.topLeft() * 2, area.size() * 2});
        sharp.setOffset(area.topLeft() * 2);
        for (QImage* each : {&image, &sharp})
            each->setText(kCutOffsetKey, offset);
    }
    return save(std::move(image), drawing, {}) && save(std::move(sharp), drawing, kSharpSuffix);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt would complain on a build machine that has no desktop.
    QLoggingCategory::setFilterRules("default.warning=false");
    const QGuiApplication application(argc, argv);

    QDirIterator drawings(QGuiApplication::arguments().value(1), {"*.svg"}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (drawings.hasNext()) {
        const QFileInfo drawing = drawings.nextFileInfo();
        if (drawing.completeBaseName().endsWith(kSharpSuffix))
            continue;
        if (!render(drawing)) {
            std::cerr << "cannot render " << drawing.filePath().toStdString() << '\n';
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
