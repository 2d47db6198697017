#include "addons/common/images.h"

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
    return QImageReader(resourceOf(name)).read().offset();
}
