#pragma once

#include "platform/window_types.h"

#include <functional>
#include <memory>
#include <mutex>

/// The tie between a wrapper and the host's windows. The host's thread shares it while it reports, so it may
/// outlive the wrapper. Every operation takes the lock and may be called on any thread.
class HostLink : public std::enable_shared_from_this<HostLink> {
public:
    /// `report` is called on the host's thread, under the lock, and only between `attach` and `release`.
    explicit HostLink(std::function<void(bool active)> report);

    std::recursive_mutex& lock() const { return m_mutex; }

    /// Leaves the earlier host. Unless `host` is no window, makes its chain of parents clip their children
    /// and watches the MDI child or top-level window at the end of that chain.
    void attach(HWND host);

    /// Stops watching; the host stays recorded.
    void release();

    HWND host() const;
    HWND subclassed() const;
    bool insideMdiChild() const;

    /// Reports what a message to the subclassed window says about the activation, if anything.
    void notice(const MSG& message) const;

private:
    mutable std::recursive_mutex m_mutex;
    const std::function<void(bool)> m_report;
    HWND m_host = kNoWindow;
    HWND m_subclassed = kNoWindow;
    bool m_insideMdiChild = false;
};
