/*
 * Plays the host side for tests: a port list, port connections, change notifications and an event
 * output, all kept in memory. A test plugs ports and calls notify, the code under test calls the
 * COM methods, and the test then takes what was recorded, which empties the record. One mutex
 * guards the ports, the sinks and both records. Input goes the other way: feed hands MIDI messages
 * to a filter through an EventList on its own stack.
 */
#include "tests/support/test_host.h"

#include "platform/task_memory.h"

#include <algorithm>

namespace test {
namespace {

// Serves the messages once, in order; First does not rewind. The vector is held by reference and
// must outlive the list, and every message needs at least its status byte.
class EventList final : public ComObject<IHxEventList> {
public:
    EventList(HxPortHandle port, const std::vector<Bytes>& messages)
        : m_port(port)
        , m_messages(messages)
    {}

    std::size_t fetched() const { return m_fetched; }

    HRESULT First(HxEventHandle* handle, HostMidiEvent* event, HxEventPosition* position,
                  std::uint32_t kinds) override
    {
        return Next(handle, event, position, kinds);
    }

    HRESULT Next(HxEventHandle* handle, HostMidiEvent* event, HxEventPosition* position,
                 std::uint32_t) override
    {
        if (m_fetched == m_messages.size())
            return S_FALSE;
        const Bytes& message = m_messages[m_fetched++];
        *event = record(message.front(), ByteView(message).subspan(1));
        *handle = &message;
        *position = m_fetched < m_messages.size() ? this : nullptr;
        return S_OK;
    }

private:
    HostMidiEvent record(std::uint8_t status, ByteView data) const
    {
        // The high four bits choose the form and the low four give the channel, so 0x93 looks up
        // 0x90 and has channel 3. A status without a listed form becomes an exclusive event, whose
        // block leaves the status out: F0 7D F7 gives 7D F7, length 2.
        const auto form = std::ranges::find(kHxShortMessageForms, status & 0xF0, &HxShortMessageForm::status);
        if (form != kHxShortMessageForms.end()) {
            HostMidiEvent event{.kind = form->kind, .port = m_port, .channel = status & 0x0FU};
            std::ranges::copy(data, event.data.begin());
            return event;
        }
        auto* const block = newTaskArray<std::uint8_t>(data.size());
        std::ranges::copy(data, block);
        return {.kind = HxEventKind::SystemExclusive,
                .port = m_port,
                .exclusiveLength = static_cast<std::uint32_t>(data.size()),
                .exclusiveData = block};
    }

    const HxPortHandle m_port;
    const std::vector<Bytes>& m_messages;
    std::size_t m_fetched = 0;
};

} // namespace

void TestHost::plug(const Port& port)
{
    const std::scoped_lock lock(m_mutex);
    m_ports[port.id] = port;
}

void TestHost::unplug(const GUID& id)
{
    const std::scoped_lock lock(m_mutex);
    m_ports.erase(id);
}

void TestHost::notify(const GUID& id)
{
    std::unique_lock lock(m_mutex);
    const auto sinks = m_sinks;
    // Sinks are called without the mutex, so one may call back into this host, even to
    // unsubscribe; the loop runs over the copy.
    lock.unlock();
    for (const auto& [cookie, sink] : sinks)
        sink->OnNotify({id});
}

std::size_t TestHost::subscribers() const
{
    const std::scoped_lock lock(m_mutex);
    return m_sinks.size();
}

std::vector<TestHost::Connect> TestHost::takeConnects()
{
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_connects, {});
}

std::vector<TestHost::Sent> TestHost::takeSent()
{
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_sent, {});
}

std::size_t TestHost::feed(IHxEventFilter& filter, HxPortHandle port, const std::vector<Bytes>& messages,
                           std::uint8_t contextFlags)
{
    EventList events(port, messages);
    const HxProcessContext context{.flags = contextFlags};
    filter.ProcessEvents(&events, &context);
    return events.fetched();
}

HRESULT TestHost::FindConnectionPoint(const IID& sinkInterface, IConnectionPoint** out)
{
    *out = sinkInterface == IHxNotificationSink::kId ? ComPtr<IConnectionPoint>(this).detach() : nullptr;
    return toStatus(*out != nullptr);
}

HRESULT TestHost::Advise(IUnknown* sink, std::uint32_t* cookie)
{
    auto subscriber = queryInterface<IHxNotificationSink>(sink);
    if (!subscriber)
        return E_NOINTERFACE;
    const std::scoped_lock lock(m_mutex);
    *cookie = ++m_lastCookie;
    m_sinks[*cookie] = std::move(subscriber);
    return S_OK;
}

HRESULT TestHost::Unadvise(std::uint32_t cookie)
{
    std::unique_lock lock(m_mutex);
    const auto subscriber = m_sinks.extract(cookie);
    // The extracted node dies after the unlock, so letting go of the sink does not happen under
    // the mutex.
    lock.unlock();
    return toStatus(!subscriber.empty());
}

HRESULT TestHost::EnumeratePorts(bool output, HxPortList* list)
{
    const std::scoped_lock lock(m_mutex);
    *list = {0, newTaskArray<HxPortEntry>(m_ports.size())};
    // The array has room for the ports of both directions, while count covers just the entries
    // that match.
    for (const auto& [id, port] : m_ports) {
        if (port.output == output)
            list->entries[list->count++] = {port.handle, id, newTaskString(port.name)};
    }
    return S_OK;
}

HRESULT TestHost::ConnectPort(HxPortOperation operation, const GUID& port, wchar_t* suffix, const CLSID&,
                              IUnknown*, std::int32_t number)
{
    const TaskPtr<wchar_t> ownedSuffix(suffix);
    const std::scoped_lock lock(m_mutex);
    m_connects.push_back({operation, port, number, suffix ? suffix : L""});
    const auto found = m_ports.find(port);
    // A disconnect succeeds even for an unknown id; other operations need a plugged port that does
    // not refuse. The attempt is recorded either way.
    return toStatus(operation == HxPortOperation::Disconnect
                    || (found != m_ports.end() && !found->second.refuses));
}

HRESULT TestHost::Output(const HostMidiEvent* events, std::uint32_t count)
{
    const std::scoped_lock lock(m_mutex);
    for (const HostMidiEvent& event : std::span(events, count)) {
        const ByteView data =
            event.hasBlock() ? ByteView(event.exclusiveData, event.exclusiveLength) : event.data;
        m_sent.push_back({event.kind, event.port, {data.begin(), data.end()}, event.channel});
    }
    return S_OK;
}

} // namespace test
