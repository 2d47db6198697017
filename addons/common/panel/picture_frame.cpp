#include "addons/common/panel/picture_frame.h"

#include "addons/common/images.h"

#include <QPainter>

PictureFrame::PictureFrame(QWidget* parent, const char* name, const QString& picture)
    : QFrame(parent)
    , m_picture(addOnPixmap(picture))
{
    setObjectName(name);
    setLineWidth(0);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
}

void PictureFrame::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, m_picture);
}
