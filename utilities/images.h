#pragma once

#include "utilities/export.h"

#include <QImage>
#include <QPixmap>

// Everything here is for the GUI thread.

namespace NS_Utilities {

/// The disabled look: opaque grey, never quite black.
KVUTILITIES_EXPORT QImage applyGreyTransformation(const QPixmap& pixmap);

/// The focused look: opaque, in the colour's hue and as bright as before. Black draws a frame instead.
KVUTILITIES_EXPORT QImage applyFocusHilite(const QColor& colour, const QPixmap& pixmap);

/// The faded look: opaque, pale and nearly without colour.
KVUTILITIES_EXPORT QImage applyFade(const QPixmap& pixmap);

/// Draws one frame of a strip that holds `grid` equal frames, at `destination` or else at the origin. A row
/// outside the grid draws nothing.
KVUTILITIES_EXPORT void drawPartialPixmap(QPainter& painter, const QPoint& cell, const QPixmap& strip,
                                          const QSize& grid, const QPoint* destination = nullptr);

/// The picture of that name in any collection, else in "./images/", else a null pixmap. A collection is the
/// resource folder ":/images/<collection>".
KVUTILITIES_EXPORT QPixmap loadPixmap(const QString& name);

} // namespace NS_Utilities
