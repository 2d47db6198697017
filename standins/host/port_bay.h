#pragma once

#include "platform/halyard/midi_event.h"
#include "standins/host/midi_port.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace standin {

class MidiLog;

/// The ports that are plugged in, shared by all editors of the host. A port is open while somebody is
/// connected to it. Any thread may call.
class PortBay {
public:
    struct Entry {
        HxPortHandle handle = 0; ///< New at each plugging.
        std::shared_ptr<MidiPort> port;
        int connections = 0;
    };

    /// Called on any thread, with the bay locked: only take a note.
    class Listener {
    public:
        virtual void messageArrived(HxPortHandle port, ByteView message) = 0;
        virtual void portsChanged() = 0;

    protected:
        virtual ~Listener() = default;
    };

    /// `log` may be null.
    explicit PortBay(MidiLog* log = nullptr);

    void plug(std::shared_ptr<MidiPort> port);

    /// Closes the port, whoever is connected.
    void unplug(const GUID& id);

    /// In the order of plugging.
    std::vector<Entry> entries() const;

    /// Nothing for a port that is absent or does not open.
    std::optional<HxPortHandle> connect(const GUID& id);

    /// Harmless after the port has been unplugged.
    void disconnect(HxPortHandle handle);

    /// Never blocks. False unless the handle is that of an open output.
    bool send(HxPortHandle handle, ByteView message);

    /// Never blocks. A port that has been unplugged lost whatever it had not yet sent.
    HxDelivery delivery(HxPortHandle handle) const;

    /// Never blocks. Starts the account of a port that is plugged in again. False for any other handle.
    bool restartDelivery(HxPortHandle handle);

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

private:
    std::shared_ptr<MidiPort> portOf(HxPortHandle handle) const;

    std::optional<Entry> find(const GUID& id) const;
    void receive(const MidiPort& port, HxPortHandle handle, ByteView message);
    void announceChange();

    MidiLog* const m_log;

    /// Held while a port opens or closes, which can take long and can wait for a message in delivery.
    std::mutex m_wiringMutex;

    mutable std::mutex m_mutex;
    std::map<HxPortHandle, Entry> m_entries;
    HxPortHandle m_lastHandle = 0;
    std::vector<Listener*> m_listeners;
};

} // namespace standin
