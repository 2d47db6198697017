/*
 * Wraps a panel in a fixed-size window, adjusts the height limit when the window has moved, and
 * walks the focus chain itself so that Tab stops at the panel's controls.
 */
#include "addons/common/panel/scroll_view.h"

#include "utilities/images.h"

namespace {

/// Comes with the dialogs add-on; without that, the window has the toolkit's icon.
constexpr auto kEditorIcon = "kestra_Marlo_Quillon_apri__win16-256_icon.png";

} // namespace

PanelScrollView::PanelScrollView(QWidget* panel, const QString& caption)
{
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(caption);
    setWindowIcon(NS_Utilities::loadPixmap(kEditorIcon));
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(panel);
    setFixedSize(panel->maximumSize());
}

void PanelScrollView::focusInEvent(QFocusEvent* event)
{
    if (!m_firstTop) {
        // The limit follows the top edge: first focused at 100, then at 130, it grows by 30; at
        // 110 it shrinks by 20. Positions above the first are ignored, so it never falls below the
        // original height.
        m_firstTop = m_lastTop = y();
    } else if (y() != m_lastTop && y() >= *m_firstTop) {
        setMaximumHeight(maximumHeight() + y() - m_lastTop);
        m_lastTop = y();
    }
    QScrollArea::focusInEvent(event);
}

bool PanelScrollView::focusNextPrevChild(bool next)
{
    const auto step = [next](const QWidget* from) {
        return next ? from->nextInFocusChain() : from->previousInFocusChain();
    };
    const QWidget* const focused = window()->focusWidget();
    const QWidget* const start = focused ? focused : this;
    // The focus chain is a ring, so the walk ends at its start when there is no other stop.
    for (QWidget* candidate = step(start); candidate != start; candidate = step(candidate)) {
        if (isTabStop(*candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            break;
        }
    }
    return true;
}

bool PanelScrollView::isTabStop(const QWidget& candidate) const
{
    // Visibility is tested relative to this window, which skips controls on hidden pages.
    return &candidate != viewport() && viewport()->isAncestorOf(&candidate)
           && (candidate.focusPolicy() & Qt::TabFocus) != 0 && !candidate.focusProxy()
           && candidate.isVisibleTo(this) && candidate.isEnabled();
}
