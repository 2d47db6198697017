#include "standins/host/port_scanner.h"

#include "standins/host/sound_system.h"
#include "standins/host/system_port.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace standin {
namespace {

std::atomic<std::uint64_t> g_scansFinished = 0;

} // namespace

std::uint64_t portScansFinished()
{
    return g_scansFinished.load(std::memory_order_acquire);
}

/// The ports of one sound system.
class PortScanner::Watch {
public:
    Watch(PortBay& bay, RtMidi::Api api)
        : m_bay(&bay)
        , m_api(api)
    {}

    void scan()
    {
        // Asked once, because looking for an absent server is most of what an idle host does.
        const std::optional<ServerRun> run = presentServer(m_api);
        if (run != m_run) {
            // The ports of a server that has come back are new ones, opened by new clients.
            unplugAll();
            m_inputLister.reset();
            m_outputLister.reset();
            m_run = run;
        }
        if (!run)
            return;
        update(m_inputs, list(m_inputLister), MidiPort::Direction::Input);
        update(m_outputs, list(m_outputLister), MidiPort::Direction::Output);
    }

    void unplugAll()
    {
        update(m_inputs, {}, MidiPort::Direction::Input);
        update(m_outputs, {}, MidiPort::Direction::Output);
    }

private:
    using Plugged = std::map<std::string, GUID>;

    // The client is kept, because each new one makes a JACK server reorder its graph.
    template <class Client>
    std::vector<std::string> list(MidiClient<Client>& lister) const
    {
        if (!lister)
            lister = openClient<Client>(m_api);
        std::vector<std::string> names;
        if (lister)
            useClient(lister, [&](RtMidi& client) {
                names = portNames(client, m_api);
                return true;
            });
        return names;
    }

    void update(Plugged& plugged, const std::vector<std::string>& present, MidiPort::Direction direction)
    {
        std::erase_if(plugged, [&](const auto& port) {
            const bool gone = std::ranges::find(present, port.first) == present.end();
            if (gone)
                m_bay->unplug(port.second);
            return gone;
        });
        for (const std::string& name : present) {
            if (name.empty() || plugged.contains(name))
                continue;
            auto port = makeSystemPort(m_api, name, direction);
            plugged[name] = port->id();
            m_bay->plug(std::move(port));
        }
    }

    PortBay* m_bay;
    RtMidi::Api m_api;
    std::optional<ServerRun> m_run;
    MidiClient<RtMidiIn> m_inputLister;
    MidiClient<RtMidiOut> m_outputLister;
    Plugged m_inputs;
    Plugged m_outputs;
};

PortScanner::PortScanner(PortBay& bay)
    : m_stop(eventfd(0, EFD_CLOEXEC))
{
    // Without it the scanner could never be stopped.
    if (m_stop < 0)
        throw std::system_error(errno, std::system_category(), "eventfd");
    // Asked for by name, because RtMidi's default throws on a machine without a sound card.
    for (const RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK})
        m_watches.emplace_back(bay, api);
    scan();
    m_thread = std::thread(&PortScanner::follow, this);
}

PortScanner::~PortScanner()
{
    const std::uint64_t once = 1;
    [[maybe_unused]] const auto written = write(m_stop, &once, sizeof once);
    m_thread.join();
    close(m_stop);
    for (Watch& watch : m_watches)
        watch.unplugAll();
}

void PortScanner::scan()
{
    for (Watch& watch : m_watches)
        watch.scan();
    g_scansFinished.fetch_add(1, std::memory_order_release);
}

// Wakes for a change of JACK's ports at once, and looks at the rest at intervals.
void PortScanner::follow()
{
    pollfd wakes[] = {{m_stop, POLLIN, 0}, {jackPortChanges(), POLLIN, 0}};
    for (;;) {
        if (poll(wakes, std::size(wakes), kPortScanInterval.count()) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (wakes[0].revents & POLLIN)
            return;
        if (wakes[1].revents & POLLIN) {
            std::uint64_t changes = 0;
            [[maybe_unused]] const auto read = ::read(wakes[1].fd, &changes, sizeof changes);
        }
        scan();
    }
}

} // namespace standin
