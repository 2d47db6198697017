#include "utilities/threading.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>

namespace NS_Utilities {

bool mainThreadRunning()
{
    // Without an application, asking for the current thread would make the caller Qt's main thread.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;

    // Every application of a process lives on one thread. Remembering it keeps other threads from reaching
    // into an application that is being destroyed.
    static const QThread* const guiThread = application->thread();
    return QThread::currentThread() == guiThread;
}

void milisecondDelay(long milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace NS_Utilities
