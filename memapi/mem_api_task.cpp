/*
 * Runs a worker thread that sleeps until it is alerted or told to end, and activates observers on
 * whichever thread asks. Two flags under `m_mutex` carry the requests, so one made while the task
 * is busy is kept for the next `waitForAlert`.
 */
#include "memapi/mem_api_task.h"

#include "include/mem_api_lock.h"
#include "memapi/observer_proxy.h"

MemAPITask::MemAPITask(IMemAPI* api)
    : m_api(api)
{}

MemAPITask::~MemAPITask()
{
    stop();
}

void MemAPITask::start()
{
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

void MemAPITask::stop()
{
    requestTermination();
    // Joining with the memory API's lock held would deadlock if the task is waiting for that lock
    // in `alertProxy`.
    if (m_thread.joinable())
        m_thread.join();
}

void MemAPITask::run() {}

void MemAPITask::processSingleElement(int) {}

void MemAPITask::requestTermination()
{
    const std::scoped_lock lock(m_mutex);
    m_terminating = true;
    m_alerted = true;
    m_wake.notify_all();
}

bool MemAPITask::terminationRequested() const
{
    const std::scoped_lock lock(m_mutex);
    return m_terminating;
}

void MemAPITask::alert() const
{
    const std::scoped_lock lock(m_mutex);
    m_alerted = true;
    m_wake.notify_all();
}

bool MemAPITask::wakeRequest() const
{
    const std::scoped_lock lock(m_mutex);
    return m_alerted;
}

bool MemAPITask::waitForAlert()
{
    std::unique_lock lock(m_mutex);
    // The predicate rides out spurious wake-ups; several alerts before this point count as one.
    m_wake.wait(lock, [this] { return m_alerted || m_terminating; });
    m_alerted = false;
    return !m_terminating;
}

bool MemAPITask::alertProxy(int a, int b, int c)
{
    if (!m_api)
        return false;

    const MemAPILock lock(m_api);
    TObserverProxy* observer = m_api->MAPI_findObserver(observerKey(a, b, c));
    if (!observer || m_api->MAPI_blocked() == S_OK)
        return false;
    observer->activate(nullptr);
    return true;
}
