#pragma once

#include <condition_variable>
#include <mutex>

/// The process's one GUI thread. It runs one application after another and parks in between. It never ends:
/// Qt keeps its first thread for good, and ending that thread corrupts the heap.
class GuiThread {
public:
    static GuiThread& instance();

    /// [any thread] Sees to it that an application runs, after waiting out one that is stopping. False
    /// without a display.
    bool provideApplication();

    /// [GUI thread] Ends the application once control is back in its event loop, unless it is not ours.
    void stopApplication();

    /// [not the GUI thread] Stops our application and waits a bounded time until it is destroyed.
    void stopBeforeExit();

private:
    enum class State { NotCreated, Parked, Starting, Running, Stopping };

    GuiThread() = default;

    [[noreturn]] void run();
    void runApplication();
    bool isIn(State state);
    void enter(State state);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_state = State::NotCreated;
};
