#pragma once

#include "standins/host/midi_port.h"

#include <rtmidi/RtMidi.h>

#include <memory>

namespace standin {

/// A port of ALSA or JACK, by one of the names of `portNames`.
std::shared_ptr<MidiPort> makeSystemPort(RtMidi::Api api, const std::string& name,
                                         MidiPort::Direction direction);

} // namespace standin
