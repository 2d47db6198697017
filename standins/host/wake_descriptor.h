#pragma once

#include "standins/host/file_descriptor.h"

#include <poll.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>

namespace standin {

/// An event descriptor that any thread sets without ever being kept waiting, and that one thread waits on,
/// alone or with `poll` beside other descriptors.
class WakeDescriptor {
public:
    /// Throws `std::system_error` when the system gives no descriptor; `purpose` says what then cannot be
    /// done.
    explicit WakeDescriptor(const std::string& purpose);

    /// [any thread] Never waits, not even on a counter that is full, so a real-time thread may call it.
    void wake();

    /// [the waiting thread] Waits until woken, then clears.
    void await();

    /// Readable from the first wake on, until `await` clears it.
    int descriptor() const { return m_descriptor.get(); }

private:
    FileDescriptor m_descriptor;
};

/// `poll` that goes on through signals until `until`, or without limit; returns what `poll` returns.
int pollUntil(std::span<pollfd> descriptors, std::optional<std::chrono::steady_clock::time_point> until);

} // namespace standin
