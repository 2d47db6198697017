#include "standins/host/input_relay.h"

#include "standins/host/terminal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace standin {
namespace {

int makeWake()
{
    // Not blocking, so that not even a full counter can hold up the arriving thread.
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0)
        throw std::system_error(errno, std::generic_category(), "cannot relay MIDI input");
    return wake;
}

} // namespace

InputRelay::InputRelay(std::string portName, MidiPort::Receiver receiver)
    : m_portName(std::move(portName))
    , m_receiver(std::move(receiver))
    , m_wake(makeWake())
    , m_thread(&InputRelay::run, this)
{}

InputRelay::~InputRelay()
{
    stop();
    close(m_wake);
}

void InputRelay::stop()
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    wake();
    m_thread.join();
}

void InputRelay::arrive(ByteView message)
{
    if (!m_ring.push(message))
        m_lost.store(true, std::memory_order_relaxed);
    wake();
}

void InputRelay::run()
{
    Bytes message;
    bool lossTold = false;
    for (;;) {
        awaitWake();
        const bool stopping = m_stopping;
        while (m_ring.pop(message))
            m_receiver(message);
        if (m_lost.exchange(false, std::memory_order_relaxed) && !std::exchange(lossTold, true))
            Terminal::warn("MIDI from " + m_portName
                           + " came faster than it could be taken: messages are lost");
        if (stopping)
            return;
    }
}

void InputRelay::wake()
{
    const std::uint64_t once = 1;
    [[maybe_unused]] const auto written = write(m_wake, &once, sizeof once);
}

void InputRelay::awaitWake() const
{
    pollfd wake{m_wake, POLLIN, 0};
    while (poll(&wake, 1, -1) < 0 && errno == EINTR) {
    }
    std::uint64_t times = 0;
    [[maybe_unused]] const auto read = ::read(m_wake, &times, sizeof times);
}

} // namespace standin
