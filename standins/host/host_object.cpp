/*
 * Answers the editor's calls by passing port work on to the bay and keeping the editor's own state
 * here: its notification sinks, its connections and the properties it reads. Connections have one
 * mutex and the remaining state another, and no method takes both. Notifications go the other way,
 * to each sink that the editor has registered.
 */
#include "standins/host/host_object.h"

#include "platform/task_memory.h"
#include "platform/wide_text.h"
#include "standins/host/event_records.h"

#include <algorithm>
#include <cstring>

namespace standin {
namespace {

// The size must match exactly; otherwise the buffer stays untouched.
template <class Value>
HRESULT copyOut(const Value& value, void* buffer, std::uint32_t size)
{
    if (!buffer || size != sizeof value)
        return E_INVALIDARG;
    std::memcpy(buffer, &value, sizeof value);
    return S_OK;
}

} // namespace

HostObject::HostObject(PortBay& bay)
    : m_bay(bay)
{}

void HostObject::notify(const GUID& id)
{
    std::unique_lock lock(m_mutex);
    // The copy holds a reference to each sink, so one that is removed during the loop stays alive
    // and may still be told. With the mutex released, a sink can register or unregister from
    // within its callback.
    const auto sinks = m_sinks;
    lock.unlock();
    for (const auto& [cookie, sink] : sinks)
        sink->OnNotify({id});
}

void HostObject::setAttachedConsole(std::optional<HxConsolePortRecord> ports)
{
    const std::scoped_lock lock(m_mutex);
    m_attachedConsole = ports;
}

bool HostObject::hasAttachedConsole() const
{
    const std::scoped_lock lock(m_mutex);
    return m_attachedConsole.has_value();
}

void HostObject::setConsoleMode(bool on)
{
    const std::scoped_lock lock(m_mutex);
    m_consoleMode = on ? kHxConsoleModeOn : 0;
}

// An editor that was not told in between sees the same id as before, and so does not connect again.
void HostObject::restoreConnections()
{
    const std::scoped_lock lock(m_connectionMutex);
    for (auto& [socket, connection] : m_connections) {
        // The new handle is obtained before the old one is given up. Where connecting fails, the
        // old handle stays in place and the next call tries again.
        if (const auto handle = m_bay.connect(connection.port))
            m_bay.disconnect(std::exchange(connection.handle, *handle));
    }
}

// The host is its own connection point, for this one sink interface only. Detaching leaves the
// caller a reference that it must release.
HRESULT HostObject::FindConnectionPoint(const IID& sinkInterface, IConnectionPoint** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = sinkInterface == IHxNotificationSink::kId ? ComPtr<IConnectionPoint>(this).detach() : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
}

HRESULT HostObject::Advise(IUnknown* sink, std::uint32_t* cookie)
{
    auto receiver = queryInterface<IHxNotificationSink>(sink);
    if (!receiver || !cookie)
        return E_INVALIDARG;
    const std::scoped_lock lock(m_mutex);
    *cookie = ++m_lastCookie;
    m_sinks[*cookie] = std::move(receiver);
    return S_OK;
}

HRESULT HostObject::Unadvise(std::uint32_t cookie)
{
    std::unique_lock lock(m_mutex);
    // The entry leaves the map under the lock, but its reference is dropped at the return, after
    // the unlock, so a sink that goes away then can call back in. An unknown cookie yields an
    // empty node and so a failure.
    const auto subscription = m_sinks.extract(cookie);
    lock.unlock();
    return toStatus(!subscription.empty());
}

HRESULT HostObject::EnumeratePorts(bool output, HxPortList* list)
{
    if (!list)
        return E_INVALIDARG;
    // The array has room for every port, while count covers only those of the wanted direction:
    // with five ports, two of them outputs, asking for outputs fills two of five places.
    const std::vector<PortBay::Entry> entries = m_bay.entries();
    *list = {0, newTaskArray<HxPortEntry>(entries.size())};
    if (!list->entries)
        return E_OUTOFMEMORY;

    for (const auto& [handle, port, connections] : entries) {
        if ((port->direction() == MidiPort::Direction::Output) == output)
            list->entries[list->count++] = {handle, port->id(), newTaskString(toWide(port->name()))};
    }
    return S_OK;
}

HRESULT HostObject::ConnectPort(HxPortOperation operation, const GUID& port, wchar_t* suffix, const CLSID&,
                                IUnknown*, std::int32_t number)
{
    // The suffix is the callee's to free, so this comes before any return.
    CoTaskMemFree(suffix);
    const std::scoped_lock lock(m_connectionMutex);

    if (operation == HxPortOperation::Disconnect) {
        // The request names no direction, so the search goes by number and port instead of the
        // map's key.
        const auto found = std::ranges::find_if(m_connections, [&](const auto& entry) {
            return entry.first.first == number && entry.second.port == port;
        });
        if (found == m_connections.end())
            return E_FAIL;
        m_bay.disconnect(found->second.handle);
        m_connections.erase(found);
        return S_OK;
    }

    // The bay returns only a handle, so its entries are searched for the port's direction. An
    // empty handle equals none of them, and a failed connection ends in E_FAIL.
    const std::optional<HxPortHandle> handle = m_bay.connect(port);
    for (const PortBay::Entry& entry : m_bay.entries()) {
        if (entry.handle != handle)
            continue;
        // Number 1 can hold an input and an output at once, since the direction is part of the
        // key. Another port of the same direction replaces the earlier one, whose handle is then
        // disconnected.
        Connection& connection = m_connections[{number, entry.port->direction()}];
        m_bay.disconnect(std::exchange(connection, {port, entry.handle}).handle);
        return S_OK;
    }
    return E_FAIL;
}

HRESULT HostObject::ReadProperty(const GUID& id, void* value, std::uint32_t size)
{
    const std::scoped_lock lock(m_mutex);
    if (id == kHxMidiThruProperty)
        return copyOut(m_thru, value, size);
    if (id == kHxConsoleModeProperty)
        return copyOut(m_consoleMode, value, size);
    // Buffer and size are checked before the call because consolePort allocates a record, which
    // would leak if copyOut then refused.
    if (id == kHxConsolePortProperty && value && size == sizeof(HxConsolePort))
        return copyOut(consolePort(), value, size);
    return E_INVALIDARG;
}

HRESULT HostObject::WriteProperty(const GUID& id, const void* value, std::uint32_t size)
{
    if (id != kHxMidiThruProperty || !value || size != sizeof m_thru)
        return E_INVALIDARG;
    const std::scoped_lock lock(m_mutex);
    std::memcpy(&m_thru, value, size);
    return S_OK;
}

HRESULT HostObject::Output(const HostMidiEvent* events, std::uint32_t count)
{
    bool allSent = true;
    for (const HostMidiEvent& event : std::span(events, count)) {
        const Bytes message = toMessage(event);
        // A failed event does not stop the ones after it, but makes the whole call report failure.
        allSent &= !message.empty() && m_bay.send(event.port, message);
    }
    return toStatus(allSent);
}

HRESULT HostObject::GetDelivery(HxPortHandle port, HxDelivery* delivery)
{
    if (!delivery)
        return E_INVALIDARG;
    *delivery = m_bay.delivery(port);
    return S_OK;
}

HRESULT HostObject::RestartDelivery(HxPortHandle port)
{
    return m_bay.restartDelivery(port) ? S_OK : E_INVALIDARG;
}

// Expects the caller to hold m_mutex. The reader gets a record of its own, which later changes to
// the attached console do not touch; without a console or memory the result is a default port.
HxConsolePort HostObject::consolePort() const
{
    auto* record = m_attachedConsole ? newTaskArray<HxConsolePortRecord>(1) : nullptr;
    if (!record)
        return {};
    *record = *m_attachedConsole;
    return {.kind = HxConsolePort::Kind::Attached, .readerOwnsRecord = 1, .record = record};
}

} // namespace standin
