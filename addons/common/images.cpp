#include "addons/common/images.h"

#include "artwork/cut_picture.h"
#include "platform/module.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QResource>

namespace {

/// The artwork holds each picture also at this ratio, in a resource file beside the add-on that is read only
/// where a screen needs it.
constexpr qreal kSharpRatio = 2;

QString resourceOf(const QString& name)
{
    return ":/images/" KV_IMAGE_COLLECTION "/" + name;
}

/// Qt's name for the picture at twice the size.
QString sharpResourceOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    return resourceOf(dot < 0 ? name + "@2x" : name.left(dot) + "@2x" + name.mid(dot));
}

QString sharpPicturesFile()
{
    const std::filesystem::path folder = platform::moduleFile(platform::thisModule()).parent_path();
    return QString::fromStdString((folder / "images" / KV_IMAGE_COLLECTION "@2x.rcc").string());
}

/// The resource file of the pictures at twice the size, registered for as long as the add-on is loaded.
class SharpPictures {
public:
    SharpPictures()
        : m_file(sharpPicturesFile())
        , m_registered(QResource::registerResource(m_file))
    {}
    SharpPictures(const SharpPictures&) = delete;
    SharpPictures& operator=(const SharpPictures&) = delete;
    ~SharpPictures()
    {
        if (m_registered)
            QResource::unregisterResource(m_file);
    }

    bool registered() const { return m_registered; }

private:
    const QString m_file;
    const bool m_registered;
};

bool hasSharpPictures()
{
    static const SharpPictures pictures;
    return pictures.registered();
}

/// Kept in Qt's pixmap cache with its ratio set, so that every widget that shows it shares one copy.
QPixmap sharpPixmap(const QString& name)
{
    const QString resource = sharpResourceOf(name);
    QPixmap pixmap;
    if (QPixmapCache::find(resource, &pixmap))
        return pixmap;
    QImage image(resource);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(kSharpRatio);
    pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(resource, pixmap);
    return pixmap;
}

} // namespace

QPixmap addOnPixmap(const QString& name)
{
    if (qGuiApp->devicePixelRatio() > 1 && hasSharpPictures()) {
        if (QPixmap sharp = sharpPixmap(name); !sharp.isNull())
            return sharp;
    }
    return {resourceOf(name)};
}

QSize addOnPixmapSize(const QString& name)
{
    return QImageReader(resourceOf(name)).size();
}

QPoint addOnPictureOffset(const QString& name)
{
    const QStringList offset = QImageReader(resourceOf(name)).text(kCutOffsetKey).split(' ');
    return offset.size() == 2 ? QPoint(offset.front().toInt(), offset.back().toInt()) : QPoint();
}
