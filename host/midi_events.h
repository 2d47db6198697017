#pragma once

#include "platform/bytes.h"
#include "platform/halyard/midi_event.h"

#include <optional>

class TMIDIProxyInOut;

// Between MIDI messages and the host's event records. Any thread may call.

/// The record that sends a message, which must not be empty; nothing for one that the host cannot carry. A
/// system-exclusive record points into `message`.
std::optional<HostMidiEvent> eventFromMessage(ByteView message, HxPortHandle port);

/// Hands the proxy the message of a received record, if it is one that the proxy accepts.
void deliverEvent(const HostMidiEvent& event, TMIDIProxyInOut& proxy);

/// Frees the block of a received record and marks the record consumed.
void consumeEvent(HostMidiEvent& event);
