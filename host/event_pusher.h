#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// The thread that delivers MIDI input, at the highest priority below time-critical.
class EventPusher {
public:
    /// Starts the thread.
    explicit EventPusher(std::function<void()> deliver);
    /// [without a lock that delivery takes] Joins the thread.
    ~EventPusher();

    /// [any thread] Has `deliver` run once more, also when it is running now.
    void wake();

private:
    void run();
    bool waitForWork();

    const std::function<void()> m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_awake = false;
    bool m_stopping = false;
    std::thread m_thread;
};
