#pragma once

#include "widgets/export.h"

#include <QPoint>
#include <QStringList>

#include <vector>

namespace widgets {

/// The sizes of the groups into which the labels fall, in order. Group k has the size `overrides[k]`, and the
/// last override serves all later groups. A size of 0, or none, takes the run of labels that begin with the
/// same `matchCount` characters.
KVWIDGETS_EXPORT std::vector<int> computeGroups(const QStringList& labels, bool grouping, int matchCount,
                                                const QList<unsigned short>& overrides);

/// Where the labels of a popup lie. Each group begins a row and is spread evenly over its rows.
class KVWIDGETS_EXPORT LabelGrid {
public:
    static constexpr int kEmpty = -1;

    LabelGrid(const std::vector<int>& groupSizes, int columns);

    /// Column and row; the top left for an index that is no label's.
    QPoint cellOf(int index) const;

    /// The next label in the column, going on in the neighbouring column at its end. `kEmpty` if as many
    /// steps as there are rows meet none.
    int cellAbove(int index) const { return walk(index, -1); }
    int cellBelow(int index) const { return walk(index, 1); }

private:
    struct Row {
        int first;
        int count;
    };

    int walk(int index, int direction) const;

    std::vector<Row> m_rows;
    int m_columns;
};

} // namespace widgets
