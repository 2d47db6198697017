/*
 * Writes and parses the port text `handle;name`, turning an accessor's map into a list of records.
 */
#include "platform/transport/midi_transport.h"

#include "platform/transport/port_accessor.h"

namespace TMIDITransport {
namespace {

constexpr QChar kSeparator = u';';

} // namespace

QString portText(HxPortHandle handle, const QString& name)
{
    return QString::number(handle) + kSeparator + name;
}

std::vector<MIDIPortInfo> MIDIPorts(const IMIDIPortAccessor* accessor, bool output)
{
    std::vector<MIDIPortInfo> ports;
    if (!accessor)
        return ports;

    const TSystemMIDIMap map = accessor->portMap(output);
    // `QMap` iterates in key order, which sorts the ports by id. The text `12;Synth;A` gives
    // handle 12 and name `Synth;A`.
    for (const auto& [id, text] : map.asKeyValueRange()) {
        // The name may hold separators of its own.
        ports.push_back({text.section(kSeparator, 0, 0).toULongLong(), id, text.section(kSeparator, 1)});
    }
    return ports;
}

} // namespace TMIDITransport
