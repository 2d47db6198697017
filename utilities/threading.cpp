#include "utilities/threading.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>

namespace NS_Utilities {

bool mainThreadRunning()
{
    // Without an application, asking for the current thread would make the caller Qt's main thread.
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

void milisecondDelay(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace NS_Utilities
