#pragma once

#include "console/service/pacing_thread.h"
#include "console/service/transfer_timer.h"

#include <algorithm>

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

    /// How often a transmission that has sent its last message asks whether that has gone out.
    static constexpr Interval kDeliveryPoll{10};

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

    /// The step after one that sent a message, or that found the transmission `awaitingDelivery`.
    void scheduleNext(Interval interval, bool awaitingDelivery)
    {
        schedule(awaitingDelivery ? std::max(interval, kDeliveryPoll) : interval);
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
