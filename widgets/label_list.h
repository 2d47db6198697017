#pragma once

#include "widgets/export.h"

#include <QStringList>

namespace widgets {

/// The entries of a text that separates them by ";". Empty entries are dropped.
KVWIDGETS_EXPORT QStringList splitLabels(const QString& text);
KVWIDGETS_EXPORT QString joinLabels(const QStringList& labels);

/// The labels of a selector in the order shown, each with the offset of its value from the minimum.
struct KVWIDGETS_EXPORT LabelList {
    static constexpr int kNone = -1;

    QStringList texts;
    QList<int> mapping{}; ///< An offset for each text. While it is empty, offsets are indexes.

    /// The entries as plain numbers in ascending order; what is no number counts as 0. Each keeps its
    /// position among `entries` as its offset.
    static LabelList sortedByNumber(const QStringList& entries);

    int count() const { return static_cast<int>(texts.size()); }
    bool contains(qint64 index) const { return index >= 0 && index < count(); }

    /// Without a mapping, or outside it, the index itself.
    int offsetAt(int index) const { return mapping.value(index, index); }

    /// `kNone` if no label has the offset.
    int indexOf(qint64 offset) const;

    /// Drops the label with that offset, if there is one. The others keep theirs.
    void remove(int offset);

    friend bool operator==(const LabelList&, const LabelList&) = default;
};

} // namespace widgets
