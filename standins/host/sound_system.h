#pragma once

#include <rtmidi/RtMidi.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace standin {

/// The name under which the host's own ports appear to others.
inline constexpr const char* kMidiClientName = "marlo-host";

/// One run of a sound system's server: a JACK server that comes back after its end is a new run. ALSA's
/// sequencer has only the one.
using ServerRun = std::uint64_t;

/// [any thread] The run of ALSA's sequencer or of a JACK server that is there to be used, or nothing. Looks
/// for a JACK server that has come back, at a cost of a few milliseconds while none has.
std::optional<ServerRun> presentServer(RtMidi::Api api);

/// [any thread] A descriptor that becomes readable whenever a port of the present JACK server comes or goes,
/// and when the server ends. Reading it clears it. For one reader at a time.
int jackPortChanges();

/// Closes a client, or abandons it when its server has gone and closing could hang or touch memory that the
/// client library has freed.
struct MidiClientCloser {
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    ServerRun run = 0;

    void operator()(RtMidiIn* client) const;
    void operator()(RtMidiOut* client) const;
};

template <class Client>
using MidiClient = std::unique_ptr<Client, MidiClientCloser>;

/// [any thread] Never frees what a client abandoned with its server has, or may still reach, but keeps it in
/// sight, so that it counts as used memory and not as lost.
template <class Object>
void keepAbandoned(Object* object)
{
    static std::mutex mutex;
    static auto* const abandoned = new std::vector<Object*>;
    const std::scoped_lock lock(mutex);
    abandoned->push_back(object);
}

/// [any thread] `Client` is `RtMidiIn` or `RtMidiOut`, connected to the present server. Null when there is
/// none or it refuses. Errors are not shown.
template <class Client>
MidiClient<Client> openClient(RtMidi::Api api);

/// [any thread] Whether the client's server is still the one that runs. A false answer is final.
bool isCurrent(const MidiClientCloser& client);

/// [any thread] Calls `use` unless the client's server has gone, with no client freed behind its owner while
/// it runs, and returns whether it did. `use` must not wait for long (as `sendMessage` can), nor open
/// clients.
bool whileCurrent(const MidiClientCloser& client, const std::function<void()>& use);

/// [any thread] Calls `use` with the client, as `whileCurrent` does, and returns what it returns; false when
/// the client's server has gone.
template <class Client, class Use>
bool useClient(const MidiClient<Client>& client, Use use)
{
    bool result = false;
    whileCurrent(client.get_deleter(), [&] { result = use(*client); });
    return result;
}

/// The names of the ports that the client could be connected to, by port number. They do not change with
/// replugging. An empty name stands for a port of this host. Called inside `useClient`.
std::vector<std::string> portNames(RtMidi& client, RtMidi::Api api);

/// The same for the names that the sound system itself gives its ports, in its order.
std::vector<std::string> portNames(const std::vector<std::string>& systemNames, RtMidi::Api api);

} // namespace standin
