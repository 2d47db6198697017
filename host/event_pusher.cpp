/*
 * Runs a callback on a thread of its own, which sleeps until it is woken or told to stop.
 */
#include "host/event_pusher.h"

#include "platform/thread_priority.h"

#include <utility>

EventPusher::EventPusher(std::function<void()> deliver)
    : m_deliver(std::move(deliver))
    , m_thread(&EventPusher::run, this)
{}

EventPusher::~EventPusher()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void EventPusher::wake()
{
    const std::scoped_lock lock(m_mutex);
    m_awake = true;
    m_changed.notify_one();
}

void EventPusher::run()
{
    platform::setThreadPriority(platform::ThreadPriority::Highest);
    while (waitForWork())
        m_deliver();
}

bool EventPusher::waitForWork()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_awake || m_stopping; });
    // Cleared before the delivery, so a wake during it causes another round, while several wakes
    // before this point count as one.
    m_awake = false;
    return !m_stopping;
}
