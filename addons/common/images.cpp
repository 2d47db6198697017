#include "addons/common/images.h"

#include "artwork/cut_picture.h"
#include "platform/module.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmapCache>
#include <QResource>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The artwork holds each picture also at this ratio, in a resource file beside the add-on that is read only
/// where a screen needs it.
constexpr qreal kSharpRatio = 2;

/// The resource file of the pictures at twice the size as this build made it: only those bytes are taken, so
/// that a file damaged or left by another build can neither hang nor crash the resource reader.
struct FileRecord {
    qint64 size;
    const char* sha256;
};
constexpr FileRecord kSharpPicturesRecord =
#include KV_SHARP_PICTURES_RECORD
    ;

QString collectionFolder()
{
    return QStringLiteral(":/images/" KV_IMAGE_COLLECTION);
}

QString resourceOf(const QString& name)
{
    return collectionFolder() + '/' + name;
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

/// Closes the descriptor, where it is one, as it goes.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int descriptor)
        : m_descriptor(descriptor)
    {}
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;
    ~OwnedDescriptor()
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }

    int get() const { return m_descriptor; }

private:
    const int m_descriptor;
};

bool isRegularFile(int descriptor)
{
    struct stat status {};
    return descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

/// The file's bytes if they are those that the build recorded, else none. Only a regular file is read: the
/// opening of a pipe would wait for a writer, and a device may never end.
QByteArray recordedBytes(const QString& path, const FileRecord& record)
{
    const OwnedDescriptor descriptor(
        open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    QFile file;
    if (!isRegularFile(descriptor.get())
        || !file.open(descriptor.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
        || file.size() != record.size)
        return {};
    QByteArray bytes = file.read(record.size + 1);
    if (bytes.size() != record.size
        || QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != record.sha256)
        return {};
    return bytes;
}

/// In kilobytes, as the pixmap cache counts: what the collection's pictures at twice the size take decoded.
int decodedKilobytes()
{
    qint64 bytes = 0;
    QDirIterator pictures(collectionFolder(), {"*@2x.png"});
    while (pictures.hasNext()) {
        const QSize size = QImageReader(pictures.next()).size();
        bytes += qint64(size.width()) * size.height() * 4;
    }
    return int(bytes / 1024 + 1);
}

/// The pictures at twice the size, registered from memory for as long as the add-on is loaded.
class SharpPictures {
public:
    SharpPictures()
        : m_bytes(recordedBytes(sharpPicturesFile(), kSharpPicturesRecord))
        , m_registered(!m_bytes.isEmpty() && QResource::registerResource(data()))
    {
        // Every widget keeps its own copy of what it shows, so a picture that the cache lets go is decoded
        // again, and then held twice, by the next widget that shows it. The cache's default limit is far
        // below what these pictures take, so it grows by that much while they are there.
        if (m_registered) {
            m_cacheShare = decodedKilobytes();
            QPixmapCache::setCacheLimit(QPixmapCache::cacheLimit() + m_cacheShare);
        }
    }
    SharpPictures(const SharpPictures&) = delete;
    SharpPictures& operator=(const SharpPictures&) = delete;
    ~SharpPictures()
    {
        if (!m_registered)
            return;
        QResource::unregisterResource(data());
        if (qGuiApp) // Not where the add-on goes with the process.
            QPixmapCache::setCacheLimit(QPixmapCache::cacheLimit() - m_cacheShare);
    }

    bool registered() const { return m_registered; }

private:
    const uchar* data() const { return reinterpret_cast<const uchar*>(m_bytes.constData()); }

    const QByteArray m_bytes; ///< Qt reads the resources from here until they are unregistered.
    const bool m_registered;
    int m_cacheShare = 0;
};

bool hasSharpPictures()
{
    static const SharpPictures pictures;
    return pictures.registered();
}

/// Kept in Qt's pixmap cache with its ratio set, so that every widget that shows it shares one copy. Null
/// unless it has exactly twice the pixels of the picture at scale 1, so that it takes the same room.
QPixmap sharpPixmap(const QString& name)
{
    const QString resource = sharpResourceOf(name);
    QPixmap pixmap;
    if (QPixmapCache::find(resource, &pixmap))
        return pixmap;
    QImage image(resource);
    if (image.isNull() || image.size() != addOnPixmapSize(name) * kSharpRatio)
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
