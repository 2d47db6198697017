/*
 * A list whose rows each carry a number, so that callers work with values and not with positions.
 */
#include "addons/dialogs/v_list_box.h"

#include <QKeyEvent>

void VListBox::setRows(const std::vector<Row>& rows, int highlighted)
{
    // Clearing and refilling would otherwise report changes of the current row.
    const QSignalBlocker quiet(this);
    clear();
    setUniformItemSizes(true);
    for (const Row& row : rows)
        (new QListWidgetItem(row.text, this))->setData(Qt::UserRole, row.value);

    // With values 10, 20, 30 and 20 highlighted, row 1 becomes current; an unknown value falls
    // back to row 0.
    const auto found = std::ranges::find(rows, highlighted, &Row::value);
    setCurrentRow(found != rows.end() ? static_cast<int>(found - rows.begin()) : 0);
}

std::optional<int> VListBox::highlightedValue() const
{
    const QListWidgetItem* const item = currentItem();
    return item ? std::optional(item->data(Qt::UserRole).toInt()) : std::nullopt;
}

void VListBox::keyPressEvent(QKeyEvent* event)
{
    // An ignored key event passes on to the parent, so Enter can reach the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->ignore();
    else
        QListWidget::keyPressEvent(event);
}

void VListBox::showEvent(QShowEvent* event)
{
    QListWidget::showEvent(event);
    scrollTo(currentIndex(), PositionAtCenter);
}
