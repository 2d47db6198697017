#include "addons/common/images.h"

#include "artwork/cut_picture.h"

#include <QImageReader>

namespace {

QString resourceOf(const QString& name)
{
    return ":/images/" KV_IMAGE_COLLECTION "/" + name;
}

} // namespace

QPixmap addOnPixmap(const QString& name)
{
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
