#pragma once

#include "console/service/pacing_thread.h"
#include "console/service/transfer_timer.h"

/// Spaces the messages of a transmission: each step asks for the next. Steps run under the memory API's lock.
///
/// Made and destroyed on the GUI thread; otherwise [any thread, under the memory API's lock].
class Pacer {
public:
    using Interval = std::chrono::milliseconds;

    /// From here on the GUI thread paces; below, a thread of the pacer's own.
    static constexpr Interval kShortestTimerInterval{20};

    /// The least for an instrument that has not said who it is.
    static constexpr Interval kCautiousInterval{15};

    Pacer(const IMemAPI& api, const std::function<void()>& step)
        : m_timer(api, step)
        , m_thread(api, step)
    {}

    /// Runs one step after the interval, in place of any that is pending.
    void schedule(Interval interval)
    {
        stop();
        if (interval < kShortestTimerInterval)
            m_thread.start(interval);
        else
            m_timer.start(interval);
    }

    void stop()
    {
        m_timer.stop();
        m_thread.stop();
    }

    /// [without the memory API's lock] Ends the thread for good. So does the destructor.
    void join() { m_thread.join(); }

private:
    TransferTimer m_timer;
    PacingThread m_thread;
};
