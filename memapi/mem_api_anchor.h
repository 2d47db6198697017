#pragma once

#include <atomic>
#include <mutex>

class IMemAPI;

/// The part of a memory API that its proxies share, and that may therefore outlive it.
struct MemAPIAnchor {
    /// The memory API's lock.
    std::recursive_mutex mutex;

    /// Null before `initialize` and after `terminate`. Changes only under the lock.
    std::atomic<IMemAPI*> api = nullptr;
};
