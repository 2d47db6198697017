#pragma once

#include "standins/host/sound_system.h"

#include <jack/jack.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>

namespace standin {

/// The JACK server of this process, followed from one run to the next through a client of its own.
///
/// Once a server has ended, the client library frees every client of it behind its owner's back as soon as
/// any new client is opened, whether or not a new server is there. So a client of a run that has ended is
/// never called again, only abandoned; every call on a client is fenced against the opening of another; and a
/// new run gets new clients.
class JackServer {
public:
    /// The one of the process.
    static JackServer& instance();

    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    /// [any thread] The run that is there to be used. Looks for a server that has come back, which costs a
    /// few milliseconds while none has.
    std::optional<ServerRun> presentRun();

    /// [any thread] Whether `run` is the present run and has not ended. A false answer is final.
    bool isCurrent(ServerRun run) const;

    /// [any thread] Calls `use` unless `run` has ended, with no client freed or connected while it runs, and
    /// returns whether it did. `use` may close a client, but must not wait for long nor open one.
    bool whileCurrent(ServerRun run, const std::function<void()>& use);

    /// [any thread] Calls `connect` with the present run, if there is one, to connect a new client to its
    /// server while no other client is in use: connecting may free the clients of a run that has ended.
    void connecting(const std::function<void(ServerRun)>& connect);

    /// [any thread] A descriptor that becomes readable whenever a port of the present server comes or goes,
    /// and when the server ends. Reading it clears it. For one reader at a time.
    int changes() const { return m_changes; }

private:
    JackServer();

    /// With `m_clients` held exclusively.
    std::optional<ServerRun> presentRunLocked();

    void end(ServerRun run);
    void announceChange();

    /// Shared while a client is used or closed, exclusive while one connects.
    std::shared_mutex m_clients;
    /// With `m_clients` held exclusively.
    ServerRun m_lastRun = 0;
    /// None while 0.
    std::atomic<ServerRun> m_present = 0;
    /// Ends of runs are heard on JACK's threads.
    std::atomic<ServerRun> m_lastEnded = 0;

    /// Written by JACK's threads, which the library may cancel at any instruction: they take no lock.
    const int m_changes;
};

} // namespace standin
