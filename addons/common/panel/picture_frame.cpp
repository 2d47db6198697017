/*
 * Shows one picture at its own size and loads it at the first paint.
 */
#include "addons/common/panel/picture_frame.h"

#include "addons/common/images.h"
#include "widgets/smooth_pictures.h"

#include <QPainter>

PictureFrame::PictureFrame(QWidget* parent, const char* name, const QString& picture)
    : QFrame(parent)
    , m_pictureName(picture)
{
    setObjectName(name);
    setLineWidth(0);
    // Qt no longer clears the background, so the picture has to cover the whole frame, as its size
    // ensures.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(addOnPixmapSize(picture));
}

void PictureFrame::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        m_picture = addOnPixmap(m_pictureName);
    QPainter painter(this);
    widgets::smoothWhereScaled(painter, m_picture);
    painter.drawPixmap(0, 0, m_picture);
}
