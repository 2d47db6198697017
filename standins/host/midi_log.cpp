#include "standins/host/midi_log.h"

#include "standins/host/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace standin {
namespace {

// How often a pipe that has no reader yet is tried again.
constexpr std::chrono::milliseconds kReaderLook{100};

// Not blocking: a pipe without a reader then refuses at once with `ENXIO` rather than holding the host up,
// and the end can give up on a reader that has stopped reading.
int openLog(const std::filesystem::path& file)
{
    return open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
}

FileDescriptor openAtStart(const std::filesystem::path& file)
{
    FileDescriptor descriptor(openLog(file));
    if (!descriptor && errno != ENXIO)
        throw std::runtime_error("cannot write the MIDI log " + file.string());
    return descriptor;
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
    , m_file(openAtStart(file))
    , m_thread(&MidiLog::run, this)
{}

MidiLog::~MidiLog()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_isEnding = true;
    }
    m_wake.notify_one();
    m_ending.wake();
    m_thread.join();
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
    const std::string stamp = std::to_string(elapsed / std::chrono::milliseconds(1)) + ' ';
    const std::size_t size = stamp.size() + text.size();
    if (m_pieces.empty() || m_pieces.back().capacity() - m_pieces.back().size() < size) {
        const std::size_t room = std::max(kPiece, size);
        if (m_backlog + room > m_backlogLimit) {
            leaveOut(lock);
            return;
        }
        m_pieces.emplace_back().reserve(room);
        m_backlog += m_pieces.back().capacity();
    }
    m_pieces.back().append(stamp).append(text);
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

    Pieces pieces;
    int error = 0;
    while (error == 0 && takePieces(pieces)) {
        for (; error == 0 && !pieces.empty(); pieces.pop_front()) {
            error = writeOut(pieces.front());
            const std::scoped_lock lock(m_mutex);
            m_backlog -= pieces.front().capacity();
        }
    }
    if (error == 0)
        return;

    std::unique_lock lock(m_mutex);
    m_pieces.clear();
    m_backlog = 0;
    m_broken = true;
    if (error == ETIMEDOUT) {
        leaveOut(lock);
    } else {
        lock.unlock();
        Terminal::warn("cannot write the MIDI log " + m_path.string() + ": " + std::strerror(error)
                       + "; MIDI goes on without it");
    }
}

bool MidiLog::takePieces(Pieces& pieces)
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_isEnding || !m_pieces.empty(); });
    pieces.swap(m_pieces);
    return !pieces.empty();
}

int MidiLog::writeOut(std::string_view text)
{
    if (const int error = m_file ? 0 : awaitReader())
        return error;
    while (!text.empty()) {
        const ssize_t written = ::write(m_file.get(), text.data(), text.size());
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

int MidiLog::awaitReader()
{
    for (;;) {
        if (const int descriptor = openLog(m_path); descriptor >= 0) {
            m_file = FileDescriptor(descriptor);
            return 0;
        }
        if (errno != ENXIO)
            return errno;
        if (!awaitRoom(Clock::now() + kReaderLook))
            return ETIMEDOUT;
    }
}

bool MidiLog::awaitRoom(std::optional<Clock::time_point> until)
{
    // A file that is not open yet is left out of `poll`.
    pollfd waits[] = {{m_file.get(), POLLOUT, 0}, {m_ending.descriptor(), POLLIN, 0}};
    if (!m_endBy) {
        // An error or a hang-up counts as room: the next write tells which.
        pollUntil(waits, until);
        if (waits[1].revents == 0)
            return true;
        m_endBy = Clock::now() + kEndWait;
        if (waits[0].revents != 0)
            return true;
    }
    pollUntil(std::span(waits).first(1), until ? std::min(*until, *m_endBy) : *m_endBy);
    return Clock::now() < *m_endBy;
}

void MidiLog::leaveOut(std::unique_lock<std::mutex>& lock)
{
    if (std::exchange(m_lossTold, true))
        return;
    lock.unlock();
    Terminal::warn("the MIDI log " + m_path.string() + " falls behind: lines are left out of it");
}

} // namespace standin
