#pragma once

#include "platform/halyard/midi_event.h"
#include "platform/transport/export.h"

#include <QString>
#include <QUuid>

#include <vector>

class IMIDIPortAccessor;

struct MIDIPortInfo {
    HxPortHandle handle = 0;
    QUuid id;
    QString name;
};

namespace TMIDITransport {

/// The text under which a port stands in a `TSystemMIDIMap`.
KVTRANSPORT_EXPORT QString portText(HxPortHandle handle, const QString& name);

/// [any thread] The ports of one direction in the order of their ids; none without an accessor.
KVTRANSPORT_EXPORT std::vector<MIDIPortInfo> MIDIPorts(const IMIDIPortAccessor* accessor, bool output);

} // namespace TMIDITransport
