#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class IMemAPI;

/// A single-shot timer on a thread of its own, for delays that a busy GUI thread could not keep. The action
/// runs under the memory API's lock. The thread is made at the first start and rests between starts.
class PacingThread {
public:
    PacingThread(const IMemAPI& api, std::function<void()> action);
    ~PacingThread() { join(); }

    /// [under the memory API's lock] The action never runs earlier.
    void start(std::chrono::milliseconds delay);

    /// [under the memory API's lock] Takes effect at once.
    void stop();

    /// [without the memory API's lock] Ends the thread for good; later starts do nothing.
    void join();

private:
    void run();
    bool waitUntilDue();
    bool takeDue();

    const IMemAPI& m_api;
    const std::function<void()> m_action;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_due;
    bool m_ending = false;
    std::thread m_thread;
};

// The toolkit-side object and the total recall each have one.
using CustomBulkTimerThread = PacingThread;
using CustomRecallTimerThread = PacingThread;
