// Renders every SVG file below a folder into a PNG file beside it.

#include <QDirIterator>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

namespace {

bool isOpaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32).convertToFormat(image.format()) == image;
}

bool render(const QFileInfo& drawing)
{
    QSvgRenderer renderer(drawing.filePath());
    if (!renderer.isValid())
        return false;

    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    // A picture that fills its rectangle gets no alpha channel.
    if (isOpaque(image))
        image.convertTo(QImage::Format_RGB32);
    return image.save(drawing.dir().filePath(drawing.completeBaseName() + ".png"));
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
        if (const QFileInfo drawing = drawings.nextFileInfo(); !render(drawing)) {
            std::cerr << "cannot render " << drawing.filePath().toStdString() << '\n';
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
