/*
 * Joins one input and one output port of the host to the memory API and carries MIDI both ways.
 * Port lists are read from the host without the lock and then stored under it, which zeroes both
 * connection handles; `setPorts` must follow, since it looks the handles up in the new lists.
 * Outgoing messages become event records for the host's output, and incoming ones go to the memory
 * API under this proxy's index. Methods that need the host copy the shared state under `m_mutex`,
 * unlock, and only then call out.
 */
#include "host/input_output.h"

#include "host/midi_events.h"
#include "include/class_ids.h"
#include "include/mem_api.h"
#include "platform/task_memory.h"
#include "platform/transport/midi_transport.h"
#include "platform/transport/uuid.h"
#include "utilities/com_support.h"
#include "utilities/threading.h"

namespace {

/// Gives the host's drivers time to finish a change of their ports.
constexpr unsigned kSettleMilliseconds = 50;
constexpr const wchar_t* kConsoleSuffix = L"- Remote";

} // namespace

TInputOutput::TInputOutput(IUnknown* client, IUnknown* host, IHxEventOutput* output, int index)
    : m_client(client)
    , m_index(index)
    , m_host(std::make_shared<HostInterfaces>(
          HostInterfaces{ComPtr(output), queryInterface<IHxPortEnumerator>(host),
                         queryInterface<IHxPortConnector>(host), queryInterface<IHxEventDelivery>(host)}))
{
    // The lists must be there before the first `setPorts`, because `connectPort` accepts only ids
    // that it finds in them.
    refreshPortLists();
}

TInputOutput::~TInputOutput()
{
    // Harmless after an explicit `close`: the second call finds no host and returns before it asks
    // for anything.
    close();
}

void TInputOutput::close()
{
    // Cleared first, so that messages that arrive from here on are refused while the ports are
    // still being disconnected.
    m_memory = nullptr;
    std::unique_lock lock(m_mutex);
    // Host and connections are taken out in one step under the lock. The local pointer keeps the
    // interfaces alive for the requests below, and a thread that copied the pointer earlier keeps
    // them alive for itself.
    const auto host = std::exchange(m_host, nullptr);
    const auto connections = std::exchange(m_connections, {});
    m_ports = {};
    lock.unlock();

    if (!host || !host->connector)
        return;
    for (const int direction : {kOutput, kInput}) {
        // Judged by `connected` and not by the handle, which is 0 after a refresh although the
        // host still holds the connection.
        if (connections[direction].connected)
            ask(*host->connector, HxPortOperation::Disconnect, connections[direction].id, m_index, false);
    }
}

std::shared_ptr<const TInputOutput::HostInterfaces> TInputOutput::host() const
{
    const std::scoped_lock lock(m_mutex);
    return m_host;
}

TInputOutput::PortList TInputOutput::enumerate(IHxPortEnumerator& enumerator, bool output)
{
    HxPortList list;
    enumerator.EnumeratePorts(output, &list);
    const TaskPtr<HxPortEntry> entries(list.entries);

    PortList ports;
    // A null array is read as an empty list, whatever the count says.
    for (const HxPortEntry& entry : std::span(entries.get(), entries ? list.count : 0)) {
        const TaskPtr<wchar_t> name(entry.name);
        const QUuid id = toQUuid(entry.id);
        // An id that is listed twice keeps its last entry.
        ports.handles[id] = entry.handle;
        ports.texts[id] =
            TMIDITransport::portText(entry.handle, name ? QString::fromWCharArray(name.get()) : QString());
    }
    return ports;
}

TInputOutput::PortLists TInputOutput::readPortLists() const
{
    PortLists lists;
    const auto host = this->host();
    if (!host || !host->enumerator)
        return lists;
    for (const int direction : {kInput, kOutput}) {
        // Waits before each direction, so the two waits come to 2 × 50 = 100 ms. The lock is free
        // meanwhile.
        NS_Utilities::milisecondDelay(kSettleMilliseconds);
        lists[direction] = enumerate(*host->enumerator, direction == kOutput);
    }
    return lists;
}

void TInputOutput::takePortLists(PortLists lists)
{
    const std::scoped_lock lock(m_mutex);
    // The proxy may have been closed while the lists were being read; they are dropped then, so
    // that a closed proxy stays empty.
    if (!m_host || !m_host->enumerator)
        return;
    m_ports = std::move(lists);
    // Only the handle is forgotten. `id` and `connected` still say what the host has connected,
    // and `connectPort` needs them to choose its next request.
    for (Connection& connection : m_connections)
        connection.handle = 0;
}

void TInputOutput::refreshPortLists()
{
    takePortLists(readPortLists());
}

// Returns 0 whatever the host answers; a port that it refused is left with handle 0.
int TInputOutput::setPorts(const PortIds& ids, int index)
{
    for (const int direction : {kOutput, kInput})
        connectPort(ids[direction], direction, index);
    return 0;
}

// Compares the wanted port with the stored connection to find the request that is needed. With A
// connected and B wanted, a listed B gives Change; if that is refused, or B is not listed, A is
// disconnected. If A is wanted again and still listed, the host is not asked and only the handle
// is renewed.
void TInputOutput::connectPort(const QUuid& id, int direction, int index)
{
    std::unique_lock lock(m_mutex);
    const auto host = m_host;
    const Connection before = m_connections[direction];
    const auto& handles = m_ports[direction].handles;
    bool connected = handles.contains(id);
    lock.unlock();

    // Without a connector there is nobody to ask, and a listed port counts as connected.
    if (host && host->connector) {
        const auto request = [&](HxPortOperation operation, const QUuid& port) {
            return ask(*host->connector, operation, port, index, index == IMemAPI::kConsolePort);
        };
        if (connected && !before.connected)
            connected = request(HxPortOperation::Connect, id);
        else if (connected && id != before.id)
            connected = request(HxPortOperation::Change, id);
        if (before.connected && !connected)
            request(HxPortOperation::Disconnect, before.id);
    }

    lock.lock();
    // Looked up again because the lists may have been replaced while the lock was free. A port
    // that has gone from them stays marked as connected, but with handle 0, so nothing is sent to
    // it.
    const auto port = handles.find(id);
    m_connections[direction] = {id, connected && port != handles.end() ? port->second : 0, connected};
}

// The port is named by its id, so a request still works after a refresh has zeroed the handle. An
// `index` of 0 reaches the host as -1, and 3 as 2.
bool TInputOutput::ask(IHxPortConnector& connector, HxPortOperation operation, const QUuid& id, int index,
                       bool withSuffix) const
{
    wchar_t* const suffix = withSuffix ? CreateOLEString(kConsoleSuffix) : nullptr;
    // The host numbers a client's devices from -1.
    return succeeded(
        connector.ConnectPort(operation, toGuid(id), suffix, CLSID_QuillonEditor, m_client, index - 1));
}

int TInputOutput::receiveMIDI(ByteView message, bool exclusive, bool shortMessage)
{
    // Loaded once, so that the test and the call see the same pointer even if `close` clears the
    // member in between.
    IMemAPI* const memory = m_memory;
    const bool taken =
        memory && memory->MAPI_readMIDIFromPort(m_index, message, exclusive, shortMessage) == S_OK;
    // A message is taken whole or not at all: the result is its full size or 0.
    return taken ? static_cast<int>(message.size()) : 0;
}

bool TInputOutput::sendMIDI(ByteView message)
{
    std::unique_lock lock(m_mutex);
    const auto host = m_host;
    const HxPortHandle port = m_connections[kOutput].handle;
    lock.unlock();

    // The empty message must be turned away here, since `eventFromMessage` reads the first byte
    // unchecked.
    if (message.empty() || !host || !host->output || !m_memory || port == 0)
        return false;
    const std::optional<HostMidiEvent> event = eventFromMessage(message, port);
    // A message that the host cannot carry counts as sent, though nothing goes out and
    // `m_lastOutput` stays as it was.
    if (!event)
        return true;
    if (host->output->Output(&*event, 1) != S_OK)
        return false;
    // Set only once the host has taken the event, because `delivery` asks about this port.
    m_lastOutput = port;
    return true;
}

TMIDIProxyInOut::Delivery TInputOutput::delivery() const
{
    const HxPortHandle port = m_lastOutput;
    // Nothing has been sent yet, so nothing can be outstanding.
    if (port == 0)
        return Delivery::Delivered;
    const auto host = this->host();
    if (!host)
        return Delivery::Lost;
    if (!host->delivery)
        return Delivery::Delivered;

    HxDelivery state = HxDelivery::Lost;
    if (host->delivery->GetDelivery(port, &state) != S_OK)
        return Delivery::Lost;
    switch (state) {
    case HxDelivery::Delivered:
        return Delivery::Delivered;
    case HxDelivery::Pending:
        return Delivery::Pending;
    default:
        return Delivery::Lost;
    }
}

void TInputOutput::restartDelivery()
{
    std::unique_lock lock(m_mutex);
    const auto host = m_host;
    // The port connected now, not the last one used: after a refresh this does nothing until
    // `setPorts` has found a handle.
    const HxPortHandle port = m_connections[kOutput].handle;
    lock.unlock();
    if (host && host->delivery && port != 0)
        host->delivery->RestartDelivery(port);
}

HxPortHandle TInputOutput::inputHandle() const
{
    const std::scoped_lock lock(m_mutex);
    return m_connections[kInput].handle;
}

QUuid TInputOutput::portId(int direction) const
{
    const std::scoped_lock lock(m_mutex);
    // Any other direction gives a null id instead of an index outside the array.
    return direction == kInput || direction == kOutput ? m_connections[direction].id : QUuid();
}

QUuid TInputOutput::portIdByName(const QString& text, bool output) const
{
    return portMap(output).key(text);
}

QString TInputOutput::portName(const QUuid& id) const
{
    // Inputs come before outputs, so an id in both lists gets its input text.
    return portMap(false).value(id, portMap(true).value(id, QStringLiteral("<unknown port name>")));
}

int TInputOutput::portCount(bool output) const
{
    return static_cast<int>(portMap(output).size());
}

// Returns a copy, which stays valid when another thread replaces the lists.
TSystemMIDIMap TInputOutput::portMap(bool output) const
{
    const std::scoped_lock lock(m_mutex);
    return m_ports[output ? kOutput : kInput].texts;
}
