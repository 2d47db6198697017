#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class IMemAPI;

/// A single-shot timer whose action runs on the GUI thread, under the memory API's lock. Stopping and
/// restarting take effect at once on any thread, so the action of an ended transfer never runs.
///
/// Made and destroyed on the GUI thread; otherwise [any thread, under the memory API's lock].
class TransferTimer {
public:
    TransferTimer(const IMemAPI& api, std::function<void()> action);

    /// The action never runs earlier.
    void start(std::chrono::milliseconds delay);
    void stop() { m_due.reset(); }

private:
    void poll();
    void arm();

    const IMemAPI& m_api;
    const std::function<void()> m_action;
    std::optional<std::chrono::steady_clock::time_point> m_due;
    QTimer m_timer; ///< Only wakes the GUI thread; `m_due` decides.
};
