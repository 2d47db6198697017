#pragma once

#include "appserver/export.h"

#include <atomic>

class QApplication;
class QObject;

/// Gives a host process its one Qt application, on a GUI thread of its own, and counts who uses it. A process
/// that already has an application keeps it.
class KVAPPSERVER_EXPORT CAppServer {
public:
    CAppServer(const CAppServer&) = delete;
    CAppServer& operator=(const CAppServer&) = delete;

    /// [any thread] Adds a user, and returns when the application is ready. Call it before anything else
    /// touches Qt. Without a display there is no application: `MS` is null, and the use is still to be
    /// released.
    static CAppServer& Instance();

    /// [any thread] Adds a user on behalf of one that exists.
    void use() { ++m_users; }

    /// [any thread] Gives up a user. The last one, on the GUI thread, deletes the server and stops the
    /// application that it started. On another thread it leaves both waiting for the next user.
    void release();

    long usageCount() const { return m_users; }

    /// Only while `MS` is not null.
    QApplication& app() const;

    /// [any thread] The receiver of `TMarshallEvent`s, or null. It lasts while the caller holds a use;
    /// `postToGuiThread` needs none.
    static QObject* MS();
    QObject* ms() const { return MS(); }

    /// Shows the wait cursor until the event loop runs again. Does nothing off the GUI thread.
    static void PrepareForBusyAction();

private:
    CAppServer() = default;
    ~CAppServer() = default;

    std::atomic<long> m_users = 0;
};
