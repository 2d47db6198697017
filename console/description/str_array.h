#pragma once

#include <QStringList>

/// A list of texts that tolerates any index. Copies share the texts until one of them changes.
class CStrArray : public QStringList {
public:
    using QStringList::QStringList;

    /// Empty outside the list.
    QString get(qsizetype index) const { return value(index); }

    /// Appends when the index is outside the list, wherever it points.
    void set(qsizetype index, const QString& text)
    {
        if (index >= 0 && index < size())
            replace(index, text);
        else
            append(text);
    }
};
