#pragma once

#include "platform/bytes.h"
#include "platform/halyard/midi_event.h"

#include <optional>

namespace standin {

/// A system-exclusive message gets a new block of task memory. Nothing for a message that no record can
/// carry.
std::optional<HostMidiEvent> toRecord(HxPortHandle port, ByteView message);

/// Empty for a record that is no MIDI message.
Bytes toMessage(const HostMidiEvent& record);

} // namespace standin
