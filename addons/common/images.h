#pragma once

#include <QPixmap>

/// [GUI thread] The picture of that name in this add-on's own collection, or a null pixmap. Qt's pixmap cache
/// keeps what has been decoded.
QPixmap addOnPixmap(const QString& name);

/// Without decoding the picture.
QSize addOnPixmapSize(const QString& name);

/// Where a picture that was stored without its transparent margins lay in the one it was cut from; the origin
/// for any other. Without decoding the picture.
QPoint addOnPictureOffset(const QString& name);
