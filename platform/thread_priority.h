#pragma once

#include "platform/export.h"

namespace platform {

/// The values are steps of niceness away from the process's own.
enum class ThreadPriority { Normal = 0, Highest = -5, TimeCritical = -10 };

/// What the calling thread last asked for.
KVPLATFORM_EXPORT ThreadPriority threadPriority();

/// Best effort: most users may not raise a priority, and nothing depends on it.
KVPLATFORM_EXPORT void setThreadPriority(ThreadPriority priority);

class ScopedThreadPriority {
public:
    explicit ScopedThreadPriority(ThreadPriority priority) { setThreadPriority(priority); }
    ScopedThreadPriority(const ScopedThreadPriority&) = delete;
    ScopedThreadPriority& operator=(const ScopedThreadPriority&) = delete;
    ~ScopedThreadPriority() { setThreadPriority(m_before); }

private:
    ThreadPriority m_before = threadPriority();
};

} // namespace platform
