/*
 * Rebuilds a saved project's bytes without the chosen preference entries, copying what follows
 * them unparsed and renewing the entry count and the length.
 */
#pragma once

#include "platform/bytes.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

#include <algorithm>
#include <initializer_list>

namespace test {

/// A project of an editor that did not know these preferences yet: the same project without their entries.
inline Bytes withoutPreferences(const Bytes& project, std::initializer_list<int> ids)
{
    // Eight characters of form and a four-byte length: 8 + 4 = 12. The project must be at least
    // this long.
    constexpr qsizetype kHeadSize = 12;
    const QByteArray state(reinterpret_cast<const char*>(project.data()) + kHeadSize,
                           static_cast<qsizetype>(project.size()) - kHeadSize);
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_3_3);
    quint32 count = 0;
    in >> count;

    // The entries gather in their own buffer, since their count precedes them but is known only
    // after the loop.
    QByteArray entries;
    QDataStream kept(&entries, QIODevice::WriteOnly);
    kept.setVersion(QDataStream::Qt_3_3);
    quint32 keptCount = 0;
    for (quint32 entry = 0; entry < count; ++entry) {
        qint32 id = 0;
        QVariant value;
        in >> id >> value;
        if (std::ranges::find(ids, id) == ids.end()) {
            kept << id << value;
            ++keptCount;
        }
    }

    QByteArray rewritten;
    QDataStream out(&rewritten, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_3_3);
    out << keptCount;
    rewritten += entries + state.mid(in.device()->pos());

    QByteArray whole("QLNS2000");
    // Append puts the length after the eight characters, not over them.
    QDataStream size(&whole, QIODevice::Append);
    size << static_cast<quint32>(rewritten.size());
    whole += rewritten;
    return {whole.begin(), whole.end()};
}

} // namespace test
