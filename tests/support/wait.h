#pragma once

#include <chrono>
#include <functional>

namespace test {

/// Long enough for a loaded machine under a sanitizer; only a failing test waits it out.
inline constexpr std::chrono::seconds kDeadline{30};

/// Whether the condition came true in time. On the GUI thread events are delivered meanwhile.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = kDeadline);

/// [GUI thread] Delivers the events that are waiting, deferred deletions included.
void deliverEvents();

} // namespace test
