#include "standins/host/jack_server.h"

#include "standins/host/sound_system.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <string_view>

namespace standin {
namespace {

// What the client library says while it frees the clients of a server that has ended, on the thread that
// opens a new client. It is heard in case the end of the server has not yet reached the watching client. The
// match depends on the library's wording: should that change, the end is still heard, only later, from the
// watching client.
constexpr std::string_view kFreeingNotice = "Jack server was closed but clients are still allocated";

static_assert(sizeof(ServerRun) <= sizeof(std::uintptr_t));

} // namespace

JackServer& JackServer::instance()
{
    // Never destroyed: JACK's threads may call it while the process ends.
    static auto* const server = new JackServer;
    return *server;
}

JackServer::JackServer()
    : m_changes(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // A machine without JACK is no error, nor is a server that has gone; the library would say so on the
    // terminal.
    jack_set_error_function([](const char* message) {
        if (std::string_view(message).starts_with(kFreeingNotice))
            instance().end(instance().m_present);
    });
    jack_set_info_function([](const char*) {});
}

std::optional<ServerRun> JackServer::presentRun()
{
    if (const ServerRun run = m_present; run != 0 && isCurrent(run))
        return run;
    const std::unique_lock lock(m_clients);
    return presentRunLocked();
}

bool JackServer::isCurrent(ServerRun run) const
{
    return run != 0 && run == m_present && run > m_lastEnded;
}

bool JackServer::whileCurrent(ServerRun run, const std::function<void()>& use)
{
    const std::shared_lock lock(m_clients);
    if (!isCurrent(run))
        return false;
    use();
    return true;
}

void JackServer::connecting(const std::function<void(ServerRun)>& connect)
{
    const std::unique_lock lock(m_clients);
    if (const std::optional<ServerRun> run = presentRunLocked())
        connect(*run);
}

std::optional<ServerRun> JackServer::presentRunLocked()
{
    if (isCurrent(m_present))
        return m_present.load();

    // Each run has a client of its own that hears of the run's end and of its ports. It is never closed:
    // once the run has ended it is the library's to free.
    m_present = 0;
    jack_client_t* const watch = jack_client_open(kMidiClientName, JackNoStartServer, nullptr);
    if (!watch)
        return std::nullopt;

    const ServerRun run = ++m_lastRun;
    // The run travels in the argument itself, so that the callback reads nothing that another thread writes.
    jack_on_shutdown(
        watch,
        [](void* ended) {
            instance().end(reinterpret_cast<std::uintptr_t>(ended));
            instance().announceChange();
        },
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(run)));
    // Ports are announced to active clients only. One without a process callback stays out of the server's
    // cycle, which neither waits for it nor wakes it.
    jack_set_port_registration_callback(
        watch, [](jack_port_id_t, int, void*) { instance().announceChange(); }, nullptr);
    if (jack_activate(watch) != 0) {
        end(run);
        jack_client_close(watch);
        return std::nullopt;
    }
    m_present = run;
    return run;
}

void JackServer::end(ServerRun run)
{
    ServerRun ended = m_lastEnded;
    while (ended < run && !m_lastEnded.compare_exchange_weak(ended, run)) {
    }
}

void JackServer::announceChange()
{
    const std::uint64_t once = 1;
    [[maybe_unused]] const auto written = write(m_changes, &once, sizeof once);
}

} // namespace standin
