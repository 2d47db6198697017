#pragma once

#include "include/mem_api.h"

#include <utility>

/// Holds a memory API's lock for a scope. Does nothing for a null memory API.
class [[nodiscard]] MemAPILock {
public:
    explicit MemAPILock(const IMemAPI* api)
        : m_api(api)
    {
        if (m_api)
            m_api->MAPI_lock(true);
    }

    MemAPILock(const MemAPILock&) = delete;
    MemAPILock& operator=(const MemAPILock&) = delete;

    ~MemAPILock() { unlock(); }

    /// Gives the lock back before the scope ends.
    void unlock()
    {
        if (const IMemAPI* api = std::exchange(m_api, nullptr))
            api->MAPI_lock(false);
    }

private:
    const IMemAPI* m_api;
};
