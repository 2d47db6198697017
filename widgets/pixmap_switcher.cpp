/*
 * Keeps an index into a strip of rows and shows that row either by painting it or as the palette's
 * background brush. Presses on tabs and `toggleImage` both go through `setCurrentImage`, which
 * drops indices out of range and emits `indexChanged` on a real change. The size is fitted on
 * polishing and when a count changes.
 */
#include "widgets/pixmap_switcher.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr float kNarrowestTab = 0.1F;

} // namespace

CPixmapSwitcher::CPixmapSwitcher(QWidget* parent, const char* name)
    : QLabel(parent)
{
    setObjectName(name);
}

void CPixmapSwitcher::setCombinedImage(const QPixmap& image)
{
    m_strip.image = image;
    update();
}

void CPixmapSwitcher::setnSubImages(int count)
{
    if (std::exchange(m_strip.rows, count) != count)
        adjustParams();
}

void CPixmapSwitcher::setnImageCategories(int count)
{
    if (std::exchange(m_strip.columns, count) != count)
        adjustParams();
}

void CPixmapSwitcher::setUsesPalleteBitmap(bool uses)
{
    m_usesPalette = uses;
    adjustParams();
}

int CPixmapSwitcher::setCurrentImage(int index)
{
    if (index >= 0 && index < m_strip.rows && index != m_index) {
        m_index = index;
        if (m_usesPalette)
            installRow();
        else
            update();
        emit indexChanged(index);
    }
    return -1;
}

void CPixmapSwitcher::toggleImage()
{
    // With one row this asks for the present index, which `setCurrentImage` ignores.
    setCurrentImage(m_index + 1 < m_strip.rows ? m_index + 1 : 0);
}

void CPixmapSwitcher::installRow()
{
    const QPixmap row = wholeRows().frame(m_index);
    if (row.isNull())
        return;
    QPalette colours = palette();
    colours.setBrush(backgroundRole(), row);
    setPalette(colours);
    // Without this a child widget does not fill its background from the palette.
    setAutoFillBackground(true);
}

bool CPixmapSwitcher::event(QEvent* event)
{
    if (event->type() == QEvent::Polish)
        adjustParams();
    return QLabel::event(event);
}

void CPixmapSwitcher::paintEvent(QPaintEvent* event)
{
    // The row is already on the screen as the widget's background.
    if (m_usesPalette)
        return QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call): the frame alone
    QPainter painter(this);
    wholeRows().draw(painter, m_index);
}

void CPixmapSwitcher::mousePressEvent(QMouseEvent* event)
{
    const QPoint pointer = event->position().toPoint();
    if (m_tabbed && m_strip.rows > 0 && m_tabArea.contains(pointer, true)) {
        // An area 90 wide with 3 rows has tabs of 30, so a press 65 from the left selects row 2.
        const float tabWidth = static_cast<float>(m_tabArea.width()) / static_cast<float>(m_strip.rows);
        const auto distance = static_cast<float>(pointer.x() - m_tabArea.left());
        setCurrentImage(static_cast<int>(distance / std::max(tabWidth, kNarrowestTab)));
    }
    QLabel::mousePressEvent(event);
}
