#pragma once

#include "platform/window_types.h"

#include <vector>

namespace platform {

/// Private to the window service. Empties every window's queue; each window's messages keep their order.
std::vector<MSG> takeQueuedMessages();

/// Whether this thread is the one that dispatched last, which delivers the events read meanwhile before it
/// next waits.
bool isDispatchingThread();

} // namespace platform
