#include "standins/host/jack_output.h"

#include "standins/host/jack_server.h"
#include "standins/host/message_ring.h"
#include "standins/host/sound_system.h"

#include <jack/midiport.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

namespace standin {
namespace {

/// Room in the ring for several cycles' worth of dumps; a sender that runs ahead waits for the cycles.
constexpr std::size_t kRoom = 1 << 16;
/// How often a sender that waits for room looks whether the server still runs.
constexpr std::chrono::milliseconds kRoomWait{100};

/// Readable when a callback has made room while a sender waited for it. One for the process and never closed,
/// since the callback of a client that is abandoned with its server may still write it; a sender that another
/// one's wake passes by looks again after `kRoomWait`. Not blocking, so that not even a full counter can hold
/// up a callback.
const int kRoomFreed = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);

/// What the process callback touches. Outlives a client that is abandoned with its server, since nothing
/// tells when that client's thread has left the callback.
struct Cycle {
    MessageRing ring{kRoom};
    jack_port_t* port = nullptr;
    /// Messages taken from the ring, into the port's buffer or dropped, in all cycles so far.
    std::atomic<std::uint64_t> written = 0;
    /// Of them, those taken in a cycle that has ended: the port's connections have had them.
    std::atomic<std::uint64_t> goneOut = 0;
    /// Whether the port has had a connection in a cycle: until then what waits is kept for the first one.
    bool everConnected = false;
    /// The number, counted as `written` counts, of the last message that was dropped: one larger than a whole
    /// cycle's buffer, which could never go out, or one that came while the port had lost its connection.
    /// None while 0.
    std::atomic<std::uint64_t> lastDropped = 0;
    std::atomic<bool> awaitingRoom = false;
};

// On JACK's process thread: takes no lock, allocates nothing, never waits, and asks the client library
// nothing beyond the port's buffer and whether it has connections. Its thread may be cancelled at any
// instruction once the server has gone.
int process(jack_nframes_t frames, void* argument)
{
    Cycle& cycle = *static_cast<Cycle*>(argument);
    std::uint64_t written = cycle.written.load(std::memory_order_relaxed);
    cycle.goneOut.store(written, std::memory_order_release);

    void* const buffer = jack_port_get_buffer(cycle.port, frames);
    jack_midi_clear_buffer(buffer);
    // The connections hold for the whole cycle; what is written while there are none goes nowhere. The JACK
    // server that the host is built for reads the count from the graph's state without a lock.
    const bool connected = jack_port_connected(cycle.port) > 0;
    cycle.everConnected |= connected;
    if (!cycle.everConnected)
        return 0;

    bool took = false;
    while (const std::optional<std::size_t> size = cycle.ring.nextSize()) {
        jack_midi_data_t* const place = connected ? jack_midi_event_reserve(buffer, 0, *size) : nullptr;
        if (place) {
            cycle.ring.popInto(place);
        } else if (!connected || jack_midi_get_event_count(buffer) == 0) {
            cycle.ring.popInto(nullptr);
            cycle.lastDropped.store(written + 1, std::memory_order_relaxed);
        } else {
            break;
        }
        ++written;
        took = true;
    }
    cycle.written.store(written, std::memory_order_release);
    if (took && cycle.awaitingRoom.exchange(false)) {
        const std::uint64_t once = 1;
        [[maybe_unused]] const auto sent = write(kRoomFreed, &once, sizeof once);
    }
    return 0;
}

/// The system's own name of the MIDI input that `portNames` calls `portName`, or nothing.
std::optional<std::string> systemName(jack_client_t* client, const std::string& portName)
{
    const char** const ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    std::vector<std::string> systemNames;
    for (const char** port = ports; port && *port; ++port)
        systemNames.emplace_back(*port);
    jack_free(ports);
    const std::vector<std::string> names = portNames(systemNames, RtMidi::UNIX_JACK);
    const auto found = std::ranges::find(names, portName);
    if (found == names.end())
        return std::nullopt;
    return systemNames[static_cast<std::size_t>(found - names.begin())];
}

class JackOutlet : public Outlet {
public:
    JackOutlet(jack_client_t* client, ServerRun run, std::unique_ptr<Cycle> cycle)
        : m_client(client)
        , m_run(run)
        , m_owned(std::move(cycle))
        , m_cycle(*m_owned)
    {}
    JackOutlet(const JackOutlet&) = delete;
    JackOutlet& operator=(const JackOutlet&) = delete;
    ~JackOutlet() override { close(); }

    /// Inside the server's fence: the client is not freed meanwhile.
    bool connect(const std::string& portName)
    {
        m_cycle.port = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!m_cycle.port || jack_set_process_callback(m_client, process, &m_cycle) != 0
            || jack_activate(m_client) != 0)
            return false;
        const std::optional<std::string> target = systemName(m_client, portName);
        return target && jack_connect(m_client, jack_port_name(m_cycle.port), target->c_str()) == 0;
    }

    bool transmit(const Bytes& message) override
    {
        if (message.size() + sizeof(std::uint32_t) > kRoom)
            return false;
        const auto since = std::chrono::steady_clock::now();
        while (isCurrent()) {
            if (m_cycle.ring.push(message)) {
                m_taken.fetch_add(1, std::memory_order_release);
                return true;
            }
            if (std::chrono::steady_clock::now() - since > kOutletStall)
                return false;
            // The callback is told that the sender waits before the ring is tried once more, so that room
            // made between the two wakes it.
            if (m_cycle.awaitingRoom.exchange(true))
                awaitRoom();
        }
        return false;
    }

    void close() override
    {
        if (!std::exchange(m_closing, true)) {
            // Once closed, the client's thread is out of the callback.
            if (!JackServer::instance().whileCurrent(m_run, [this] { jack_client_close(m_client); }))
                keepAbandoned(m_owned.release());
        }
        m_closed = true;
    }

    void restartDelivery() override { m_forgiven.store(m_taken.load(std::memory_order_acquire)); }

    HxDelivery delivery() const override
    {
        // What has gone out is read first: a message dropped after it is then still seen.
        const std::uint64_t goneOut = m_cycle.goneOut.load(std::memory_order_acquire);
        if (m_cycle.lastDropped.load(std::memory_order_relaxed) > m_forgiven.load())
            return HxDelivery::Lost;
        if (goneOut >= m_taken.load(std::memory_order_acquire))
            return HxDelivery::Delivered;
        return isCurrent() && !m_closed ? HxDelivery::Pending : HxDelivery::Lost;
    }

private:
    bool isCurrent() const { return JackServer::instance().isCurrent(m_run); }

    // Short, to see a server that has gone.
    void awaitRoom() const
    {
        pollfd room{kRoomFreed, POLLIN, 0};
        if (poll(&room, 1, static_cast<int>(kRoomWait.count())) > 0) {
            std::uint64_t times = 0;
            [[maybe_unused]] const auto read = ::read(kRoomFreed, &times, sizeof times);
        }
    }

    jack_client_t* const m_client;
    const ServerRun m_run;
    std::unique_ptr<Cycle> m_owned; ///< Null once abandoned.
    Cycle& m_cycle;
    std::atomic<std::uint64_t> m_taken = 0;
    /// Messages up to this number, as `m_taken` counts, are no longer accounted for.
    std::atomic<std::uint64_t> m_forgiven = 0;
    bool m_closing = false;
    std::atomic<bool> m_closed = false;
};

} // namespace

std::unique_ptr<Outlet> openJackOutlet(const std::string& portName)
{
    if (kRoomFreed < 0)
        return nullptr;
    // Made before the client, whose process thread starts with its activation.
    auto cycle = std::make_unique<Cycle>();
    jack_client_t* client = nullptr;
    ServerRun run = 0;
    JackServer::instance().connecting([&](ServerRun present) {
        client = jack_client_open(kMidiClientName, JackNoStartServer, nullptr);
        run = present;
    });
    if (!client)
        return nullptr;
    // Closed, or abandoned with its run, should it not connect.
    auto outlet = std::make_unique<JackOutlet>(client, run, std::move(cycle));
    bool connected = false;
    JackServer::instance().whileCurrent(run, [&] { connected = outlet->connect(portName); });
    if (!connected)
        return nullptr;
    return outlet;
}

} // namespace standin
