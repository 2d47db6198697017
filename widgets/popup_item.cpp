/*
 * Lays out one cell per label in a window and handles mouse, keys and closing. Hover and the arrow
 * keys only move the highlight; a choice runs from the cell through `customClose` and
 * `selectLabel` to the selector's `setSelectionConfirm`, and then to `cancelClose`. The selector
 * is held by a QPointer that is checked before each use after construction, since either side may
 * go first.
 */
#include "widgets/popup_item.h"

#include "utilities/threading.h"
#include "widgets/popup_support.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

/// Of a window that is larger than the area, the top left stays visible.
QPoint positionInside(const QRect& area, const QRect& window)
{
    // QRect's right and bottom are inclusive, hence the + 1. With an area of 0 to 1919, a window
    // 100 wide at 1900 moves to 1820; one 2000 wide would get -80, and the outer max brings it
    // back to 0.
    return {std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width())),
            std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()))};
}

// `screenAt` gives null when the widget's centre lies on no screen; the screen Qt assigned to the
// widget stands in then.
const QScreen& screenOf(const QWidget& widget)
{
    const QScreen* screen = QGuiApplication::screenAt(widget.mapToGlobal(widget.rect().center()));
    return screen ? *screen : *widget.screen();
}

} // namespace

CPopupItem::CPopupItem(CPopup* popupParent, const QStringList& labels, QWidget* parent)
    : QLabel(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_popupParent(popupParent)
    , m_grid(widgets::computeGroups(labels, popupParent->grouping(), popupParent->groupMatchCnt(),
                                    popupParent->getGroupOverride()),
             popupParent->columnsCount())
    , m_selected(popupParent->currentSelection())
{
    setFrameStyle(QFrame::WinPanel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setAttribute(Qt::WA_WindowPropagation); // The colours that were set on the selector.

    // A plain copy would carry only what was set on the selector itself.
    QFont cellFont = popupParent->font();
    cellFont.setResolveMask(QFont::AllPropertiesResolved);
    setFont(cellFont);

    auto* layout = new QGridLayout(this);
    const int margin = popupParent->cellMargin();
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(popupParent->cellSpacing());
    for (const QString& text : labels) {
        CPopupLabel* cell = createLabel(popupParent->labelSize(), text);
        // The point is column by row, while the layout wants the row first.
        const QPoint place = m_grid.cellOf(cell->index());
        layout->addWidget(cell, place.y(), place.x());
    }
    updateLooks();
}

// The size before the append becomes the new cell's index, so `cellAt(i)` has index i. The window
// owns the cells as their parent; the list only refers to them.
CPopupLabel* CPopupItem::createLabel(const QSize& size, const QString& text)
{
    return m_cells.emplace_back(new CPopupLabel(*this, static_cast<int>(m_cells.size()), size, text));
}

void CPopupItem::popup()
{
    if (m_popupParent)
        move(widgets::popupAnchor(*m_popupParent));
    // Without a highlight the arrow keys start from the selection.
    m_highlighted = widgets::LabelList::kNone;
    updateLooks();
    adjustPositionToRect();
}

void CPopupItem::adjustPositionToRect()
{
    // The size must be final before the move, which computes the position from the window's width
    // and height.
    resize(layout()->totalMinimumSize());
    const QScreen& screen = m_popupParent ? screenOf(*m_popupParent) : screenOf(*this);
    move(positionInside(screen.availableGeometry(), geometry()));
    show();
}

void CPopupItem::updateLooks()
{
    using enum CPopupLabel::Look;
    for (CPopupLabel* cell : std::as_const(m_cells)) {
        const int index = cell->index();
        // The highlight wins where it meets the selection.
        cell->setLook(index == m_highlighted ? Highlighted : index == m_selected ? Selected : Normal);
    }
}

void CPopupItem::updateSelected(int index)
{
    m_selected = index;
    updateLooks();
}

void CPopupItem::highlightLabel(CPopupLabel* cell)
{
    if (!owns(cell))
        return;
    m_highlighted = cell->index();
    updateLooks();
}

// The hand-over to the selector comes last because it may destroy this window; no member may be
// touched after it.
void CPopupItem::selectLabel(CPopupLabel* cell)
{
    if (!owns(cell))
        return;
    m_highlighted = widgets::LabelList::kNone;
    updateSelected(cell->index());
    if (m_popupParent)
        m_popupParent->setSelectionConfirm(cell->index());
}

void CPopupItem::customClose(CPopupLabel* cell, bool select)
{
    const QPointer<CPopupItem> alive(this);
    if (select)
        selectLabel(cell);
    if (alive)
        cancelClose();
}

// `deleteLater` only schedules the deletion, so the window still exists for `close()` and its
// close event.
void CPopupItem::cancelClose()
{
    deleteLater();
    if (NS_Utilities::mainThreadRunning() && isVisible())
        close();
}

void CPopupItem::keyPressEvent(QKeyEvent* event)
{
    // Both may be -1. Right then goes to cell 0 and Left to the last one; of 12 cells, Right on 11
    // wraps to 0. Without cells `cellAt` gives null, which `highlightLabel` ignores.
    const int start = m_highlighted >= 0 ? m_highlighted : m_selected;
    const int last = static_cast<int>(m_cells.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Right:
        highlightLabel(cellAt(start < last ? start + 1 : 0));
        break;
    case Qt::Key_Left:
        highlightLabel(cellAt(start > 0 ? start - 1 : last));
        break;
    case Qt::Key_Up:
        highlightLabel(cellAt(m_grid.cellAbove(start)));
        break;
    case Qt::Key_Down:
        highlightLabel(cellAt(m_grid.cellBelow(start)));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The space bar that opened the window may still be held.
        if (CPopupLabel* cell = cellAt(start); cell && !event->isAutoRepeat())
            cell->customPressed();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        event->ignore();
    }
}

void CPopupItem::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos()))
        return;

    // Qt repeats the press on the widget below, and the selector would open again.
    if (m_popupParent
        && m_popupParent->rect().contains(m_popupParent->mapFromGlobal(mapToGlobal(event->pos()))))
        setAttribute(Qt::WA_NoMouseReplay);
    close();
}

// A choice, Escape and a press outside all get here through `close()`, so the selector receives
// its release whichever way the window closes.
void CPopupItem::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (m_popupParent)
        widgets::sendMissedRelease(*m_popupParent);
}
