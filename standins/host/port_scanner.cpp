#include "standins/host/port_scanner.h"

#include "standins/host/sound_system.h"
#include "standins/host/system_port.h"

#include <algorithm>

namespace standin {
namespace {

constexpr std::chrono::milliseconds kScanInterval{1500};

} // namespace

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
        if (!isAvailable(m_api)) {
            unplugAll();
            return;
        }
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
        if (!lister) {
            lister = openClient<Client>(m_api);
            if (lister)
                lister->setErrorCallback([](RtMidiError::Type, const std::string&, void*) {});
        }
        return lister && isAvailable(m_api) ? portNames(*lister, m_api) : std::vector<std::string>();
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
    MidiClient<RtMidiIn> m_inputLister;
    MidiClient<RtMidiOut> m_outputLister;
    Plugged m_inputs;
    Plugged m_outputs;
};

PortScanner::PortScanner(PortBay& bay)
{
    // Asked for by name, because RtMidi's default throws on a machine without a sound card.
    for (const RtMidi::Api api : {RtMidi::LINUX_ALSA, RtMidi::UNIX_JACK})
        m_watches.emplace_back(bay, api);
    scan();

    m_thread = std::thread([this, stop = m_stop.get_future()] {
        while (stop.wait_for(kScanInterval) == std::future_status::timeout)
            scan();
    });
}

PortScanner::~PortScanner()
{
    m_stop.set_value();
    m_thread.join();
    for (Watch& watch : m_watches)
        watch.unplugAll();
}

void PortScanner::scan()
{
    for (Watch& watch : m_watches)
        watch.scan();
}

} // namespace standin
