#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>

namespace standin {

/// The name under which the host's own ports appear to others.
inline constexpr const char* kMidiClientName = "marlo-host";

/// [any thread] Whether ALSA's sequencer or a JACK server is there to be used.
///
/// Once its server has gone, JACK stays lost for this process: the client library frees the old clients
/// behind their owners' backs as soon as a new one is opened.
bool isAvailable(RtMidi::Api api);

/// Closes a client, or abandons it when its server has gone and closing could hang.
struct MidiClientCloser {
    RtMidi::Api api = RtMidi::UNSPECIFIED;

    void operator()(RtMidiIn* client) const;
    void operator()(RtMidiOut* client) const;
};

template <class Client>
using MidiClient = std::unique_ptr<Client, MidiClientCloser>;

/// `Client` is `RtMidiIn` or `RtMidiOut`. Null when the sound system refuses.
template <class Client>
MidiClient<Client> openClient(RtMidi::Api api)
{
    try {
        return {isAvailable(api) ? new Client(api, kMidiClientName) : nullptr, {api}};
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

/// The names of the ports that the client could be connected to, by port number. They do not change with
/// replugging. An empty name stands for a port of this host.
std::vector<std::string> portNames(RtMidi& client, RtMidi::Api api);

} // namespace standin
