/*
 * Keeps the plugged ports in a map by handle and carries messages between them and their users.
 * The wiring lock puts connect, disconnect and unplug in a row and is taken before m_mutex, which
 * guards the map, the handle counter and the listeners. m_mutex is let go before a port is opened,
 * closed or sent to, because a message that comes in meanwhile needs it in receive. Outgoing
 * messages go from send to the port, incoming ones from the port's receiver to the listeners.
 */
#include "standins/host/port_bay.h"

#include "standins/host/midi_log.h"

namespace standin {

PortBay::PortBay(MidiLog* log)
    : m_log(log)
{}

void PortBay::plug(std::shared_ptr<MidiPort> port)
{
    const std::scoped_lock lock(m_mutex);
    // Handles count up from 1 and are not reused on unplugging, so the map's order is the order of
    // plugging.
    const HxPortHandle handle = ++m_lastHandle;
    m_entries[handle] = {handle, std::move(port)};
    announceChange();
}

void PortBay::unplug(const GUID& id)
{
    const std::scoped_lock wiring(m_wiringMutex);
    const std::optional<Entry> entry = find(id);
    if (!entry)
        return;
    {
        const std::scoped_lock lock(m_mutex);
        m_entries.erase(entry->handle);
        announceChange();
    }
    // The count in this copy still holds, because connect and disconnect need the wiring lock too.
    if (entry->connections > 0)
        entry->port->close();
}

std::vector<PortBay::Entry> PortBay::entries() const
{
    const std::scoped_lock lock(m_mutex);
    std::vector<Entry> all;
    all.reserve(m_entries.size());
    for (const auto& [handle, entry] : m_entries)
        all.push_back(entry);
    return all;
}

std::optional<HxPortHandle> PortBay::connect(const GUID& id)
{
    const std::scoped_lock wiring(m_wiringMutex);
    const std::optional<Entry> entry = find(id);
    if (!entry)
        return std::nullopt;

    // Takes a plain pointer, since a shared one stored in the port would keep the port alive by
    // itself.
    const auto receiver = [this, port = entry->port.get(), handle = entry->handle](ByteView message) {
        receive(*port, handle, message);
    };
    // Only the first connection opens the port; a failed open leaves the count at 0.
    if (entry->connections == 0 && !entry->port->open(receiver))
        return std::nullopt;

    const std::scoped_lock lock(m_mutex);
    ++m_entries.at(entry->handle).connections;
    return entry->handle;
}

void PortBay::disconnect(HxPortHandle handle)
{
    const std::scoped_lock wiring(m_wiringMutex);
    std::unique_lock lock(m_mutex);
    const auto found = m_entries.find(handle);
    // With two connections, the first call leaves 1 and returns, and the second reaches 0 and
    // closes the port.
    if (found == m_entries.end() || --found->second.connections > 0)
        return;
    const std::shared_ptr<MidiPort> port = found->second.port;
    lock.unlock();
    port->close();
}

bool PortBay::send(HxPortHandle handle, ByteView message)
{
    std::unique_lock lock(m_mutex);
    const auto found = m_entries.find(handle);
    if (found == m_entries.end() || found->second.connections == 0
        || found->second.port->direction() != MidiPort::Direction::Output)
        return false;
    // This share keeps the port alive if it is unplugged once the lock is released.
    const std::shared_ptr<MidiPort> port = found->second.port;
    lock.unlock();

    if (m_log)
        m_log->write(*port, message);
    port->send(message);
    return true;
}

HxDelivery PortBay::delivery(HxPortHandle handle) const
{
    const std::shared_ptr<MidiPort> port = portOf(handle);
    return port ? port->delivery() : HxDelivery::Lost;
}

bool PortBay::restartDelivery(HxPortHandle handle)
{
    const std::shared_ptr<MidiPort> port = portOf(handle);
    if (port)
        port->restartDelivery();
    return port != nullptr;
}

std::shared_ptr<MidiPort> PortBay::portOf(HxPortHandle handle) const
{
    const std::scoped_lock lock(m_mutex);
    const auto found = m_entries.find(handle);
    return found == m_entries.end() ? nullptr : found->second.port;
}

void PortBay::addListener(Listener* listener)
{
    const std::scoped_lock lock(m_mutex);
    m_listeners.push_back(listener);
}

void PortBay::removeListener(Listener* listener)
{
    // Waits for a round of calls in progress, so the listener is not called after this returns.
    const std::scoped_lock lock(m_mutex);
    std::erase(m_listeners, listener);
}

std::optional<PortBay::Entry> PortBay::find(const GUID& id) const
{
    for (Entry& entry : entries()) {
        if (entry.port->id() == id)
            return std::move(entry);
    }
    return std::nullopt;
}

void PortBay::receive(const MidiPort& port, HxPortHandle handle, ByteView message)
{
    if (m_log)
        m_log->write(port, message);
    const std::scoped_lock lock(m_mutex);
    for (Listener* listener : m_listeners)
        listener->messageArrived(handle, message);
}

// The caller holds m_mutex, which cannot be locked twice: a listener that called entries() from
// here would hang.
void PortBay::announceChange()
{
    for (Listener* listener : m_listeners)
        listener->portsChanged();
}

} // namespace standin
