/*
 * Moves messages from the arriving thread through a ring to a thread that calls the receiver, with
 * a wake after each push and one for stopping.
 */
#include "standins/host/input_relay.h"

#include "standins/host/terminal.h"

#include <utility>

namespace standin {

InputRelay::InputRelay(std::string portName, MidiPort::Receiver receiver)
    : m_portName(std::move(portName))
    , m_receiver(std::move(receiver))
    , m_thread(&InputRelay::run, this)
{}

InputRelay::~InputRelay()
{
    stop();
}

void InputRelay::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    m_wake.wake();
    m_thread.join();
}

void InputRelay::arrive(ByteView message)
{
    if (!m_ring.push(message))
        m_lost.store(true, std::memory_order_relaxed);
    m_wake.wake();
}

void InputRelay::run()
{
    Bytes message;
    bool lossTold = false;
    for (;;) {
        m_wake.await();
        // Read before the ring is drained: what was pushed before `stop` is then still handed on
        // in the last pass.
        const bool stopping = m_stopping;
        while (m_ring.pop(message))
            m_receiver(message);
        // The loss flag is cleared each time, but `lossTold` lets only the first loss be reported.
        if (m_lost.exchange(false, std::memory_order_relaxed) && !std::exchange(lossTold, true))
            Terminal::warn("MIDI from " + m_portName
                           + " came faster than it could be taken: messages are lost");
        if (stopping)
            return;
    }
}

} // namespace standin
