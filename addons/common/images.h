#pragma once

#include <QPixmap>

/// [GUI thread] The picture of that name in this add-on's own collection, or a null pixmap. Qt's pixmap cache
/// keeps what has been decoded. Where a screen has more pixels than Qt's, the picture drawn at twice the
/// size, at that device pixel ratio: it takes the same room.
QPixmap addOnPixmap(const QString& name);

/// In Qt's pixels, without decoding the picture.
QSize addOnPixmapSize(const QString& name);

/// Where a picture that was stored without its transparent margins lay in the one it was cut from; the origin
/// for any other. Without decoding the picture.
QPoint addOnPictureOffset(const QString& name);
