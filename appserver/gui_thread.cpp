#include "appserver/gui_thread.h"

#include "appserver/gui_call.h"
#include "appserver/marshall_dispatcher.h"
#include "platform/display.h"
#include "platform/thread_priority.h"
#include "utilities/threading.h"

#include <QApplication>

#include <unistd.h>

#include <array>
#include <string>
#include <thread>

namespace {

constexpr std::chrono::seconds kExitWait{10};

// A process that exits while Qt paints crashes. Handlers of `atexit` run too late to prevent it; the
// destructors of the exiting thread's own variables come first. Only the initial thread carries one, because
// any other thread runs them when it merely ends.
void stopApplicationAtExit()
{
    struct Guard {
        ~Guard() { GuiThread::instance().stopBeforeExit(); }
    };
    if (gettid() == getpid()) {
        thread_local const Guard guard;
    }
}

[[maybe_unused]] const bool kGuardedSinceLoad = (stopApplicationAtExit(), true);

} // namespace

GuiThread& GuiThread::instance()
{
    static auto* const thread = new GuiThread;
    return *thread;
}

bool GuiThread::provideApplication()
{
    stopApplicationAtExit();

    std::unique_lock lock(m_mutex);
    // The GUI thread cannot wait for its own application to end, so it takes the stop back.
    if (m_state == State::Stopping && NS_Utilities::mainThreadRunning())
        m_state = State::Running;
    m_changed.wait(lock, [this] { return m_state != State::Stopping; });

    if (m_state == State::Running || QCoreApplication::instance())
        return true;
    if (!platform::displayAvailable())
        return false;

    if (m_state == State::NotCreated)
        std::thread(&GuiThread::run, this).detach();
    m_state = State::Starting;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_state != State::Starting; });
    return true;
}

void GuiThread::stopApplication()
{
    if (!isIn(State::Running))
        return;
    platform::setThreadPriority(platform::ThreadPriority::TimeCritical);
    enter(State::Stopping);
    // A window could veto `quit`.
    QCoreApplication::exit(0);
}

void GuiThread::stopBeforeExit()
{
    if (isIn(State::Running))
        postToGuiThread([this] { stopApplication(); });

    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, kExitWait,
                       [this] { return m_state == State::Parked || m_state == State::NotCreated; });
}

void GuiThread::run()
{
    pthread_setname_np(pthread_self(), "marlo-gui");
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_state == State::Starting; });
        }
        platform::setThreadPriority(platform::ThreadPriority::Normal);
        runApplication();
        enter(State::Parked);
    }
}

void GuiThread::runApplication()
{
    // The host's windows are X11 windows, also on a Wayland desktop.
    std::array<std::string, 3> words = {"marlo-quillon", "-platform", "xcb"};
    std::array<char*, 4> arguments = {words[0].data(), words[1].data(), words[2].data(), nullptr};
    int argumentCount = words.size();

    const QApplication application(argumentCount, arguments.data());
    QApplication::setQuitOnLastWindowClosed(false);
    CMarshallDispatcher::provide();
    enter(State::Running);

    // Only our own stop ends the application; its users would not survive any other.
    while (!isIn(State::Stopping))
        QApplication::exec();
}

bool GuiThread::isIn(State state)
{
    const std::scoped_lock lock(m_mutex);
    return m_state == state;
}

void GuiThread::enter(State state)
{
    const std::scoped_lock lock(m_mutex);
    m_state = state;
    m_changed.notify_all();
}
