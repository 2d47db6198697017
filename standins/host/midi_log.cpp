#include "standins/host/midi_log.h"

#include "standins/host/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace standin {
namespace {

// Opened so that a pipe waits for its reader, then written without blocking, so that the end can give up on a
// reader that has stopped reading.
int openForWriting(const std::filesystem::path& file)
{
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0 || fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot write the MIDI log " + file.string());
    return descriptor;
}

int makeEnding()
{
    const int ending = eventfd(0, EFD_CLOEXEC);
    if (ending < 0)
        throw std::runtime_error("cannot keep a MIDI log: " + std::string(std::strerror(errno)));
    return ending;
}

/// Waits while `poll` is interrupted.
int pollWhole(pollfd* descriptors, nfds_t count, int milliseconds)
{
    int result = 0;
    do
        result = poll(descriptors, count, milliseconds);
    while (result < 0 && errno == EINTR);
    return result;
}

} // namespace

std::string toHex(ByteView bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

MidiLog::MidiLog(const std::filesystem::path& file, std::size_t backlogLimit)
    : m_path(file)
    , m_backlogLimit(backlogLimit)
    , m_file(openForWriting(file))
    , m_ending(makeEnding())
    , m_thread(&MidiLog::run, this)
{}

MidiLog::~MidiLog()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_isEnding = true;
    }
    m_wake.notify_one();
    const std::uint64_t once = 1;
    [[maybe_unused]] const auto written = ::write(m_ending, &once, sizeof once);
    m_thread.join();
    close(m_ending);
    close(m_file);
}

void MidiLog::write(const MidiPort& port, ByteView message)
{
    std::string name = port.name();
    std::ranges::replace_if(
        name, [](unsigned char character) { return character <= ' '; }, '_');
    const std::string text =
        name + (port.direction() == MidiPort::Direction::Output ? " out " : " in ") + toHex(message) + '\n';

    std::unique_lock lock(m_mutex);
    if (m_broken)
        return;
    // Stamped under the lock, so that the times of the lines never go back.
    const auto elapsed = std::chrono::steady_clock::now() - m_start;
    std::string line = std::to_string(elapsed / std::chrono::milliseconds(1)) + ' ' + text;
    if (m_backlog + line.size() > m_backlogLimit) {
        leaveOut(lock);
        return;
    }
    m_backlog += line.size();
    m_lines.push_back(std::move(line));
    lock.unlock();
    m_wake.notify_one();
}

void MidiLog::run()
{
    // A reader that goes away is an error of the write, not the end of the process.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

    std::string batch;
    std::unique_lock lock(m_mutex);
    while (takeLines(lock, batch)) {
        lock.unlock();
        const int error = writeOut(batch);
        lock.lock();
        m_backlog -= batch.size();
        batch.clear();
        if (error == 0)
            continue;

        m_lines.clear();
        m_backlog = 0;
        m_broken = true;
        if (error == ETIMEDOUT) {
            leaveOut(lock);
        } else {
            lock.unlock();
            Terminal::warn("cannot write the MIDI log " + m_path.string() + ": " + std::strerror(error)
                           + "; MIDI goes on without it");
        }
        return;
    }
}

bool MidiLog::takeLines(std::unique_lock<std::mutex>& lock, std::string& batch)
{
    m_wake.wait(lock, [this] { return m_isEnding || !m_lines.empty(); });
    if (m_lines.empty())
        return false;
    for (const std::string& line : m_lines)
        batch += line;
    m_lines.clear();
    return true;
}

int MidiLog::writeOut(std::string_view text) const
{
    while (!text.empty()) {
        const ssize_t written = ::write(m_file, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN) {
            if (!awaitRoom())
                return ETIMEDOUT;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

bool MidiLog::awaitRoom() const
{
    pollfd waits[] = {{m_file, POLLOUT, 0}, {m_ending, POLLIN, 0}};
    // An error or a hang-up counts as room: the next write tells which.
    if (pollWhole(waits, 2, -1) > 0 && waits[0].revents != 0)
        return true;
    constexpr int kEndWaitMs = std::chrono::milliseconds(kEndWait).count();
    return pollWhole(waits, 1, kEndWaitMs) > 0;
}

void MidiLog::leaveOut(std::unique_lock<std::mutex>& lock)
{
    if (std::exchange(m_lossTold, true))
        return;
    lock.unlock();
    Terminal::warn("the MIDI log " + m_path.string() + " falls behind: lines are left out of it");
}

} // namespace standin
