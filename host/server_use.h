#pragma once

class CAppServer;

/// One object of this library, as a user of the application server. The library counts it until the
/// application has ended, because Qt may run the library's code until then.
class ServerUse {
public:
    /// [any thread] Starts the application, if there is a display.
    ServerUse();
    /// Takes over the use.
    ServerUse(ServerUse&& other) noexcept;
    ServerUse& operator=(ServerUse&&) = delete;
    /// [GUI thread, if there is an application] The last user stops the application.
    ~ServerUse();

    bool hasApplication() const { return m_hasApplication; }

    /// [any thread]
    static bool anyCounted();

private:
    CAppServer* m_server;
    bool m_hasApplication;
};
