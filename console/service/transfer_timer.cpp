/*
 * Keeps the decision apart from the wake-up: m_due says whether and when the action is due, and
 * the QTimer only makes the GUI thread look, so a late or stale wake-up does no harm.
 */
#include "console/service/transfer_timer.h"

#include "appserver/gui_call.h"
#include "include/mem_api_lock.h"
#include "utilities/threading.h"

using std::chrono::steady_clock;

TransferTimer::TransferTimer(const IMemAPI& api, std::function<void()> action)
    : m_api(api)
    , m_action(std::move(action))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.callOnTimeout([this] { poll(); });
}

void TransferTimer::start(std::chrono::milliseconds delay)
{
    m_due = steady_clock::now() + delay;
    if (NS_Utilities::mainThreadRunning())
        arm();
    else
        postToGuiThread(&m_timer, [this] { poll(); });
}

void TransferTimer::poll()
{
    const MemAPILock lock(&m_api);
    if (!m_due)
        return;
    // A restart may have moved the due time after this wake-up was set.
    if (steady_clock::now() < *m_due) {
        arm();
        return;
    }
    // Cleared first, so that the action can start the timer again.
    m_due.reset();
    m_action();
}

void TransferTimer::arm()
{
    // Rounded up, since 0.4 ms cut to 0 would wake too early; a time already past gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*m_due - steady_clock::now());
    m_timer.start(std::max(left, std::chrono::milliseconds::zero()));
}
