/*
 * Collects all painting in a pixmap of the widget's size and copies it to the widget in the
 * destructor.
 */
#include "utilities/v_painter.h"

#include <QWidget>

namespace NS_Utilities {

// The size is at least 1 by 1, because a painter cannot begin on a null pixmap.
VPainter::VPainter(QWidget* widget)
    : m_widget(widget)
    , m_picture(widget->size().expandedTo({1, 1}) * widget->devicePixelRatio())
{
    m_picture.setDevicePixelRatio(widget->devicePixelRatio());
    m_picture.fill(Qt::transparent);

    begin(&m_picture);
    setFont(widget->font());
    setPen(widget->palette().color(widget->foregroundRole()));
    setBackground(widget->palette().brush(widget->backgroundRole()));
}

VPainter::~VPainter()
{
    // The caller may have ended the painting already.
    if (isActive())
        end();
    QPainter(m_widget).drawPixmap(0, 0, m_picture);
}

} // namespace NS_Utilities
