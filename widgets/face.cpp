/*
 * Keeps a widget's picture and draws it on demand. A change only marks it stale and asks for a
 * repaint; the next call of picture() or paint() does the drawing. An event filter on the widget
 * notices the changes that Qt reports.
 */
#include "widgets/face.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace widgets {

Face::Face(QWidget& widget, std::function<void(QPainter&)> draw)
    : m_widget(widget)
    , m_draw(std::move(draw))
{
    widget.installEventFilter(this);
}

void Face::invalidate()
{
    m_stale = true;
    m_widget.update();
}

void Face::install(const QPixmap* picture)
{
    invalidate();
    if (!picture)
        return;
    m_picture = *picture;
    // This is the widget's ratio, not the picture's, so that picture() sees no difference and
    // keeps what was installed.
    m_pixelRatio = m_widget.devicePixelRatio();
    m_stale = false;
}

const QPixmap& Face::picture()
{
    if (m_stale || m_pixelRatio != m_widget.devicePixelRatio())
        redraw();
    return m_picture;
}

void Face::paint()
{
    const QPixmap& current = picture();
    QPainter(&m_widget).drawPixmap(0, 0, current);
}

void Face::redraw()
{
    // Cleared before the drawing, so an invalidation from within m_draw stays in force.
    m_stale = false;
    m_pixelRatio = m_widget.devicePixelRatio();
    // At a ratio of 2, a 40x30 widget gets 80x60 pixels. The least size of 1x1 avoids a null
    // pixmap, on which no painter can begin.
    m_picture = QPixmap(m_widget.size().expandedTo({1, 1}) * m_pixelRatio);
    m_picture.setDevicePixelRatio(m_pixelRatio);
    m_picture.fill(Qt::transparent);

    const QPalette& palette = m_widget.palette();
    QPainter painter(&m_picture);
    painter.setFont(m_widget.font());
    painter.setPen(palette.color(QPalette::Active, m_widget.foregroundRole()));
    painter.setBackground(palette.color(QPalette::Active, m_widget.backgroundRole()));
    m_draw(painter);
}

bool Face::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // Returning true keeps the event from the widget. The picture uses the active colours in
        // either state, so it stays valid.
        return true;
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        invalidate();
        return false;
    default:
        return false;
    }
}

} // namespace widgets
