/*
 * Wakes a waiting thread through an eventfd counter, and polls descriptors up to a deadline. A
 * wake that comes before the wait is not lost, as the counter keeps it.
 */
#include "standins/host/wake_descriptor.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace standin {

WakeDescriptor::WakeDescriptor(const std::string& purpose)
    : m_descriptor(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (!m_descriptor)
        throw std::system_error(errno, std::generic_category(), purpose);
}

void WakeDescriptor::wake()
{
    const std::uint64_t once = 1;
    [[maybe_unused]] const auto written = write(m_descriptor.get(), &once, sizeof once);
}

void WakeDescriptor::await()
{
    pollfd wake{m_descriptor.get(), POLLIN, 0};
    pollUntil({&wake, 1}, std::nullopt);
    std::uint64_t times = 0;
    // One read takes the whole count and sets it to zero, so three wakes end a single wait.
    [[maybe_unused]] const auto read = ::read(m_descriptor.get(), &times, sizeof times);
}

int pollUntil(std::span<pollfd> descriptors, std::optional<std::chrono::steady_clock::time_point> until)
{
    using namespace std::chrono;
    for (;;) {
        int timeout = -1;
        if (until) {
            // Worked out anew after each signal, so that interruptions don't prolong the wait.
            // Rounding up keeps `poll` from spinning with a timeout of 0 while a fraction of a
            // millisecond is left.
            const auto left = ceil<milliseconds>(*until - steady_clock::now());
            timeout = static_cast<int>(std::clamp<milliseconds::rep>(left.count(), 0, 1 << 30));
        }
        const int result = poll(descriptors.data(), descriptors.size(), timeout);
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

} // namespace standin
