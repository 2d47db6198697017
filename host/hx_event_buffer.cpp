/*
 * Queues events in a ring of fixed size under a mutex, and consumes those that do not fit or are
 * left over.
 */
#include "host/hx_event_buffer.h"

#include "host/midi_events.h"

#include <algorithm>

namespace {

// Also keeps the modulo below from dividing by zero when a capacity of 0 is asked for.
constexpr std::size_t kLeastCapacity = 16;

} // namespace

HxEventBuffer::HxEventBuffer(std::size_t capacity)
    : m_slots(std::max(capacity, kLeastCapacity))
{}

HxEventBuffer::~HxEventBuffer()
{
    drain();
}

void HxEventBuffer::push(HostMidiEvent event)
{
    const std::scoped_lock lock(m_mutex);
    // The free slot follows the newest event and wraps round: with 16 slots, the oldest at 14 and
    // 3 held, it is 17 % 16 = 1.
    if (m_count == m_slots.size())
        consumeEvent(event);
    else
        m_slots[(m_oldest + m_count++) % m_slots.size()] = event;
}

std::optional<HostMidiEvent> HxEventBuffer::pop()
{
    const std::scoped_lock lock(m_mutex);
    if (m_count == 0)
        return std::nullopt;
    const HostMidiEvent event = m_slots[m_oldest];
    m_oldest = (m_oldest + 1) % m_slots.size();
    --m_count;
    return event;
}

void HxEventBuffer::drain()
{
    // Each `pop` takes the lock anew, so events are consumed outside it.
    while (auto event = pop())
        consumeEvent(*event);
}

std::size_t HxEventBuffer::count() const
{
    const std::scoped_lock lock(m_mutex);
    return m_count;
}
