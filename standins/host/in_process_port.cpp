/*
 * Hands MIDI messages straight to a receiver in the same process, which `open` sets and `close`
 * clears under one mutex.
 */
#include "standins/host/in_process_port.h"

namespace standin {

InProcessPort::InProcessPort(std::string name)
    : MidiPort(std::move(name), Direction::Input)
{}

InProcessPort::InProcessPort(std::string name, Receiver device)
    : MidiPort(std::move(name), Direction::Output)
    , m_device(std::move(device))
{}

bool InProcessPort::open(Receiver receiver)
{
    const std::scoped_lock lock(m_mutex);
    m_farEnd = direction() == Direction::Output ? m_device : receiver;
    return true;
}

void InProcessPort::close()
{
    const std::scoped_lock lock(m_mutex);
    m_farEnd = nullptr;
}

void InProcessPort::deliver(ByteView message)
{
    // Held during the call, so no message is still being delivered once `close` returns; the
    // receiver must not call back into this port.
    const std::scoped_lock lock(m_mutex);
    if (m_farEnd)
        m_farEnd(message);
}

} // namespace standin
