/*
 * Polls a condition until it holds or the limit passes, delivering Qt events between checks on the
 * GUI thread.
 */
#include "tests/support/wait.h"

#include "utilities/threading.h"

#include <QCoreApplication>

namespace test {

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        NS_Utilities::milisecondDelay(1);
        if (NS_Utilities::mainThreadRunning())
            deliverEvents();
    }
    return true;
}

void deliverEvents()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions waiting when no event loop runs, so they are sent
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace test
