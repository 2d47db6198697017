/*
 * Passes messages on to a relay until closed, counting the calls inside so that close can wait for
 * them.
 */
#include "standins/host/relay_inlet.h"

#include "standins/host/input_relay.h"

#include <thread>

namespace standin {

RelayInlet::RelayInlet(InputRelay& relay)
    : m_relay(&relay)
{}

void RelayInlet::arrive(ByteView message)
{
    ++m_inside;
    // Read once, so that a close between the test and the call cannot turn the pointer null.
    if (InputRelay* const relay = m_relay.load())
        relay->arrive(message);
    --m_inside;
}

bool RelayInlet::close()
{
    m_relay = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + kCloseWait;
    while (m_inside.load() != 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

} // namespace standin
