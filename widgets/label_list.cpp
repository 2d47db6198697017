/*
 * Converts between separated text and label lists, and keeps each label tied to its offset when
 * labels are sorted or removed.
 */
#include "widgets/label_list.h"

#include <algorithm>
#include <numeric>

namespace widgets {
namespace {

constexpr QChar kSeparator = u';';

QList<int> positions(qsizetype count)
{
    QList<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    return all;
}

} // namespace

QStringList splitLabels(const QString& text)
{
    return text.split(kSeparator, Qt::SkipEmptyParts);
}

QString joinLabels(const QStringList& labels)
{
    return labels.join(kSeparator);
}

LabelList LabelList::sortedByNumber(const QStringList& entries)
{
    const auto numberAt = [&](int position) { return entries[position].toInt(); };

    LabelList sorted{{}, positions(entries.size())};
    // The position breaks ties, so equal numbers keep their order. Entries 30, 10 and x give the
    // texts 0, 10, 30 and the mapping 2, 1, 0.
    std::ranges::sort(sorted.mapping, {},
                      [&](int position) { return std::pair(numberAt(position), position); });
    for (const int position : std::as_const(sorted.mapping))
        sorted.texts.append(QString::number(numberAt(position)));
    return sorted;
}

int LabelList::indexOf(qint64 offset) const
{
    // The range check comes before the narrowing to int, so a large offset cannot wrap round to a
    // valid index.
    const qint64 index = mapping.isEmpty() ? offset : mapping.indexOf(offset);
    return contains(index) ? static_cast<int>(index) : kNone;
}

void LabelList::remove(int offset)
{
    const int index = indexOf(offset);
    if (index == kNone)
        return;
    // The implied offsets must be written out before anything is removed, or later labels would
    // move down. Removing offset 1 of three labels leaves the mapping 0, 2.
    if (mapping.isEmpty())
        mapping = positions(texts.size());
    mapping.removeAt(index);
    texts.removeAt(index);
}

} // namespace widgets
