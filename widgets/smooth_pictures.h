#pragma once

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace widgets {

/// Lets the painter blend the pixels of a picture that it draws at a ratio that is not whole, such as one at
/// twice the size on a screen at one and a half, where Qt would otherwise take the nearest pixels.
inline void smoothWhereScaled(QPainter& painter, const QPixmap& picture)
{
    const qreal scale = painter.device()->devicePixelRatio() / picture.devicePixelRatio();
    if (scale != std::round(scale))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

} // namespace widgets
