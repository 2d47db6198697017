/*
 * Splits a list of labels into groups and lays these out in rows for a popup. computeGroups()
 * yields the group sizes, from which the LabelGrid constructor builds rows of consecutive indexes.
 * Lookup and walking rely on those rows being in ascending order and none being empty.
 */
#include "widgets/label_grid.h"

#include <algorithm>

namespace widgets {
namespace {

int dividedUp(int dividend, int divisor)
{
    // Rounds up without adding to the dividend first, which could overflow.
    return dividend / divisor + (dividend % divisor != 0);
}

int runWithOnePrefix(const QStringList& labels, int first, int matchCount)
{
    // At least one character is compared. The first label matches its own prefix, so a run is
    // never empty and computeGroups() always moves on.
    const QString prefix = labels[first].left(std::max(matchCount, 1));
    const auto begin = labels.begin() + first;
    const auto end =
        std::find_if_not(begin, labels.end(), [&](const QString& label) { return label.startsWith(prefix); });
    return static_cast<int>(end - begin);
}

} // namespace

std::vector<int> computeGroups(const QStringList& labels, bool grouping, int matchCount,
                               const QList<unsigned short>& overrides)
{
    const int count = static_cast<int>(labels.size());
    if (!grouping)
        return {count};

    std::vector<int> sizes;
    unsigned short fixed = 0;
    for (int first = 0; first < count; first += sizes.back()) {
        // Past the end of the overrides the previous size stays in force: 7 labels with overrides
        // 2 and 3 give groups of 2, 3 and, cut to what is left, 2.
        fixed = overrides.value(std::ssize(sizes), fixed);
        sizes.push_back(fixed > 0 ? std::min<int>(fixed, count - first)
                                  : runWithOnePrefix(labels, first, matchCount));
    }
    return sizes;
}

LabelGrid::LabelGrid(const std::vector<int>& groupSizes, int columns)
    : m_columns(std::max(columns, 1))
{
    int next = 0;
    for (int remaining : groupSizes) {
        for (int rowsLeft = dividedUp(remaining, m_columns); rowsLeft > 0; --rowsLeft) {
            // Dividing by the rows still to fill keeps them even: 7 labels in 3 columns give rows
            // of 3, 2 and 2, not 3, 3 and 1.
            const int count = dividedUp(remaining, rowsLeft);
            m_rows.push_back({next, count});
            next += count;
            remaining -= count;
        }
    }
}

QPoint LabelGrid::cellOf(int index) const
{
    // Finds the first row that ends after the index. With rows of 3, 2 and 2, index 4 is in row 1,
    // column 1.
    const auto row =
        std::ranges::partition_point(m_rows, [&](Row each) { return each.first + each.count <= index; });
    if (index < 0 || row == m_rows.end())
        return {};
    return {index - row->first, static_cast<int>(row - m_rows.begin())};
}

int LabelGrid::walk(int index, int direction) const
{
    // Positions count down the first column, then down the second, and so on.
    const qint64 rows = std::ssize(m_rows);
    const qint64 cells = rows * m_columns;
    const QPoint start = cellOf(index);
    qint64 position = start.x() * rows + start.y();
    for (qint64 step = 0; step < rows; ++step) {
        // Adding the cell count keeps the remainder from going negative on a step up from 0. In
        // rows of 3, 2 and 2, going down from label 2 starts at position 6, finds 7 and 8 empty
        // and wraps to label 0. An empty grid never gets here, so there is no division by zero.
        position = (position + direction + cells) % cells;
        const Row& row = m_rows[static_cast<std::size_t>(position % rows)];
        if (const int column = static_cast<int>(position / rows); column < row.count)
            return row.first + column;
    }
    return kEmpty;
}

} // namespace widgets
