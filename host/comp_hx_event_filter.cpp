/*
 * Carries MIDI events from the host's thread to the port proxies. ProcessEvents puts them into a
 * ring and wakes the pusher, whose thread empties the ring in deliverQueued under the memory API's
 * lock. The mutex guards the switch, the proxy list and the pusher, and is not held during
 * delivery, so the host's thread need not wait for it.
 */
#include "host/comp_hx_event_filter.h"

#include "host/comp_hx_initialise.h"
#include "host/midi_events.h"
#include "include/mem_api_lock.h"

#include <algorithm>

namespace {

constexpr std::size_t kRingCapacity = 1024;

// What the host wants to hear from a MIDI filter; the numbers mean nothing to the editor.
constexpr std::array<std::int32_t, 3> kFilterInfo = {2, 2, 7};
constexpr std::uint32_t kServedFlags = 0x7;

} // namespace

CompIHxEventFilter::CompIHxEventFilter(CompIHxInitialise& component)
    : ComObject(component.unknown())
    , m_component(component)
    , m_ring(kRingCapacity)
{}

CompIHxEventFilter::~CompIHxEventFilter()
{
    stop();
}

HRESULT CompIHxEventFilter::ProcessEvents(IHxEventList* events, const HxProcessContext* context)
{
    if (!m_component.memoryAPI())
        return E_FAIL;
    if (!events || !context || (context->flags & kHxProcessMidi) == 0 || !prepareToQueue())
        return S_OK;

    HxEventHandle handle = nullptr;
    HxEventPosition position = nullptr;
    HostMidiEvent event;
    HRESULT status = events->First(&handle, &event, &position, kHxMidiKinds);
    // The event is queued before the position is tested, because the last one comes without a
    // position and still has to be taken over.
    while (status == S_OK && handle && queue(event) && position)
        status = events->Next(&handle, &event, &position, kHxMidiKinds);
    return S_OK;
}

HRESULT CompIHxEventFilter::GetFilterInfo(std::int32_t* first, std::int32_t* second, std::int32_t* third)
{
    setOptional(first, kFilterInfo[0]);
    setOptional(second, kFilterInfo[1]);
    setOptional(third, kFilterInfo[2]);
    return S_OK;
}

HRESULT CompIHxEventFilter::TestFlags(std::uint32_t flags)
{
    // One common bit is enough: 4 and 12 pass, 8 does not.
    return toStatus((flags & kServedFlags) != 0);
}

void CompIHxEventFilter::setProxies(PortProxies proxies)
{
    const std::scoped_lock lock(m_mutex);
    m_proxies.swap(proxies);
}

void CompIHxEventFilter::setEnabled(bool enabled)
{
    const std::scoped_lock lock(m_mutex);
    m_enabled = enabled;
    if (!enabled)
        m_ring.drain();
}

void CompIHxEventFilter::stop()
{
    setEnabled(false);
    std::unique_lock lock(m_mutex);
    // Moved out under the mutex but destroyed after the unlock: its thread takes the same mutex in
    // deliverQueued, and joining it with the mutex held would deadlock. As the intake is already
    // disabled, prepareToQueue makes no new pusher meanwhile.
    const std::unique_ptr<EventPusher> pusher = std::move(m_pusher);
    lock.unlock();
}

bool CompIHxEventFilter::prepareToQueue()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_enabled || m_proxies.empty())
        return false;
    if (!m_pusher)
        m_pusher = std::make_unique<EventPusher>([this] { deliverQueued(); });
    return true;
}

// Takes over the event's block in every case. False once the intake is disabled.
bool CompIHxEventFilter::queue(HostMidiEvent& event)
{
    const std::scoped_lock lock(m_mutex);
    const auto listens = [&](const auto& proxy) { return proxy->inputHandle() == event.port; };
    if (m_enabled && std::ranges::any_of(m_proxies, listens)) {
        // The exchange leaves an empty event behind, so the block has one owner when the loop
        // fetches the next event into it.
        m_ring.push(std::exchange(event, {}));
        m_pusher->wake();
    } else {
        consumeEvent(event);
    }
    return m_enabled;
}

void CompIHxEventFilter::deliverQueued()
{
    // The memory API's lock is taken before the mutex, and the list is copied so that the mutex
    // can be let go before delivery.
    const MemAPILock memoryLock(m_component.memoryAPI());
    std::unique_lock lock(m_mutex);
    const PortProxies proxies = m_proxies;
    lock.unlock();

    while (auto event = m_ring.pop()) {
        for (const auto& proxy : proxies) {
            // Several proxies may share one input, and each of them gets the event; its block is
            // given up once, after the loop.
            if (proxy->inputHandle() == event->port)
                deliverEvent(*event, *proxy);
        }
        consumeEvent(*event);
    }
}
