/*
 * Writes and reads a layout as a flat run of variants, in the same order both ways and with no
 * count in front.
 */
#include "host/window_layout.h"

#include "utilities/data_stream.h"

#include <QDataStream>

void writeLayout(QDataStream& stream, const WindowLayout& layout)
{
    for (const SavedWindow& window : layout)
        stream << QVariant(window.key) << QVariant(window.geometry) << window.privateData
               << QVariant(window.state);
    stream << QVariant() << QVariant() << QVariant() << QVariant();
}

WindowLayout readLayout(QDataStream& stream)
{
    using NS_Utilities::readVariant;

    WindowLayout layout;
    for (;;) {
        const QVariant key = readVariant(stream);
        const QVariant geometry = readVariant(stream);
        const QVariant privateData = readVariant(stream);
        const QVariant state = readVariant(stream);
        // The key alone marks the end, as private data may be invalid too. A stream that breaks
        // within an entry loses that whole entry.
        if (!key.isValid() || stream.status() != QDataStream::Ok)
            return layout;
        layout.push_back({key.toString(), geometry.toRect(), privateData, state.toUInt()});
    }
}
