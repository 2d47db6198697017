/*
 * Draws one cell and reports to its grid: entering the cell asks for the highlight, a click asks
 * for the choice. The cell decides nothing about its look; the grid sets it for all cells.
 */
#include "widgets/popup_label.h"

#include "widgets/popup_item.h"

#include <QPainter>

namespace {

constexpr int kSelectedDarkness = 200;
constexpr int kTextIndent = 2;

struct Colours {
    QColor fill;
    QColor text;
};

// Reads the active colour group whatever the state of the window, so that the cells do not change
// colour with activation.
Colours coloursOf(CPopupLabel::Look look, const QPalette& palette)
{
    const auto colour = [&](QPalette::ColorRole role) { return palette.color(QPalette::Active, role); };
    switch (look) {
    case CPopupLabel::Look::Highlighted:
        return {colour(QPalette::Highlight), colour(QPalette::HighlightedText)};
    case CPopupLabel::Look::Selected:
        return {colour(QPalette::Highlight).darker(kSelectedDarkness), colour(QPalette::BrightText)};
    case CPopupLabel::Look::Normal:
        break;
    }
    return {colour(QPalette::Button), colour(QPalette::ButtonText)};
}

} // namespace

CPopupLabel::CPopupLabel(CPopupItem& grid, int index, const QSize& size, const QString& text)
    : QPushButton(text, &grid)
    , m_grid(grid)
    , m_index(index)
{
    setShortcut({}); // An "&" in a label is no mnemonic.
    setFocusPolicy(Qt::NoFocus);
    // A negative extent counts as 0: -5 by 16 becomes 0 by 16.
    setFixedSize(size.expandedTo({0, 0}));
    setFont(grid.font());
    connect(this, &QAbstractButton::clicked, this, &CPopupLabel::customPressed);
}

void CPopupLabel::setLook(Look look)
{
    if (std::exchange(m_look, look) != look)
        update();
}

void CPopupLabel::customPressed()
{
    // Must stay the last step, as the choice may destroy the grid and this cell with it.
    m_grid.customClose(this, true);
}

void CPopupLabel::enterEvent(QEnterEvent*)
{
    m_grid.highlightLabel(this);
}

void CPopupLabel::paintEvent(QPaintEvent*)
{
    const Colours colours = coloursOf(m_look, palette());
    QPainter painter(this);
    painter.fillRect(rect(), colours.fill);
    painter.setPen(colours.text);
    painter.drawText(rect().adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}
