#include "console/service/pacing_thread.h"

#include "include/mem_api_lock.h"

using std::chrono::steady_clock;

namespace {

/// Mutexes are not fair, and a mere yield returns before a waiting thread has woken up. Without a real pause
/// a run at interval 0 would keep the memory API's lock from whoever wants to stop it.
constexpr std::chrono::microseconds kShortestDelay{50};

} // namespace

PacingThread::PacingThread(const IMemAPI& api, std::function<void()> action)
    : m_api(api)
    , m_action(std::move(action))
{}

void PacingThread::start(std::chrono::milliseconds delay)
{
    const std::scoped_lock locked(m_mutex);
    if (m_ending)
        return;
    m_due = steady_clock::now() + std::max<steady_clock::duration>(delay, kShortestDelay);
    if (!m_thread.joinable())
        m_thread = std::thread(&PacingThread::run, this);
    m_changed.notify_one();
}

void PacingThread::stop()
{
    const std::scoped_lock locked(m_mutex);
    m_due.reset();
}

void PacingThread::join()
{
    {
        const std::scoped_lock locked(m_mutex);
        m_ending = true;
        m_due.reset();
    }
    m_changed.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void PacingThread::run()
{
    while (waitUntilDue()) {
        // Whoever held the lock meanwhile may have stopped or restarted the timer.
        const MemAPILock lock(&m_api);
        if (takeDue())
            m_action();
    }
}

bool PacingThread::waitUntilDue()
{
    std::unique_lock locked(m_mutex);
    while (true) {
        m_changed.wait(locked, [this] { return m_ending || m_due; });
        if (m_ending)
            return false;
        const steady_clock::time_point due = *m_due;
        if (!m_changed.wait_until(locked, due, [&] { return m_due != due; }))
            return true;
    }
}

bool PacingThread::takeDue()
{
    const std::scoped_lock locked(m_mutex);
    if (!m_due || steady_clock::now() < *m_due)
        return false;
    m_due.reset();
    return true;
}
