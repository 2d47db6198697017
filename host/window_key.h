#pragma once

#include <QStringList>
#include <QUuid>

#include <optional>

/// Names one window of one add-on.
struct WindowKey {
    int index = 0;
    QUuid addOnId;

    /// The index, ";" and the id in braces, as saved layouts hold it.
    QString toString() const { return QStringLiteral("%1;%2").arg(index).arg(addOnId.toString()); }

    /// Nothing for a text of fewer than two parts. An unreadable index is 0 and an unreadable id null.
    static std::optional<WindowKey> parse(const QString& text)
    {
        const QStringList parts = text.split(u';', Qt::SkipEmptyParts);
        if (parts.size() < 2)
            return std::nullopt;
        return WindowKey{parts[0].toInt(), QUuid::fromString(parts[1])};
    }
};
