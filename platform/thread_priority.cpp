/*
 * Remembers what each thread asked for and applies it as an offset from one base niceness.
 */
#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {
namespace {

thread_local ThreadPriority requested = ThreadPriority::Normal;

} // namespace

ThreadPriority threadPriority()
{
    return requested;
}

void setThreadPriority(ThreadPriority priority)
{
    // Read once, before the first change here: it is the main thread's niceness, whose own shifts
    // would otherwise add up.
    static const int processNiceness = getpriority(PRIO_PROCESS, getpid());
    requested = priority;
    // On Linux niceness belongs to a thread.
    setpriority(PRIO_PROCESS, gettid(), processNiceness + static_cast<int>(priority));
}

} // namespace platform
