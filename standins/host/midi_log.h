#pragma once

#include "standins/host/file_descriptor.h"
#include "standins/host/midi_port.h"
#include "standins/host/wake_descriptor.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace standin {

/// Upper-case pairs of digits with a blank between them.
std::string toHex(ByteView bytes);

/// A file with one line for each message: `<ms> <port> <in|out> <hex bytes>`. The lines are written on a
/// thread of the log's own, so that a file that is slow to take them (a pipe whose reader pauses, a loaded
/// disk) never holds MIDI up.
class MidiLog {
public:
    /// How much memory the lines that wait for the file may take before lines are left out.
    static constexpr std::size_t kBacklogLimit = 64 << 20;
    /// How long the end waits in all for a file that does not take what still waits.
    static constexpr std::chrono::seconds kEndWait{2};

    /// Throws `std::runtime_error` when the file cannot be opened for writing. A pipe that no reader has
    /// opened yet is opened once one does; its lines wait meanwhile, as they wait for a slow reader.
    explicit MidiLog(const std::filesystem::path& file, std::size_t backlogLimit = kBacklogLimit);
    MidiLog(const MidiLog&) = delete;
    MidiLog& operator=(const MidiLog&) = delete;

    /// Writes what waits; a file that keeps it waiting, or a pipe that still has no reader, gets `kEndWait`
    /// in all.
    ~MidiLog();

    /// [any thread] Queues the line and returns without waiting for the file. Past the backlog limit the line
    /// is left out; standard error says so the first time, and also when the file cannot be written, after
    /// which nothing more is written.
    void write(const MidiPort& port, ByteView message);

private:
    using Clock = std::chrono::steady_clock;
    /// Lines in pieces of `kPiece` bytes or more, written a piece at a time. What a piece costs is its room.
    using Pieces = std::deque<std::string>;
    static constexpr std::size_t kPiece = 64 << 10;

    void run();
    /// Waits for lines and takes all that wait; false once the log ends and nothing waits.
    bool takePieces(Pieces& pieces);
    /// 0 once all is written, else the error: `ETIMEDOUT` when the end has waited long enough.
    int writeOut(std::string_view text);
    /// Opens a pipe once it has a reader; 0 or the error, as `writeOut`.
    int awaitReader();
    /// Waits until the file has room, or until `until`; false once the end has waited long enough.
    bool awaitRoom(std::optional<Clock::time_point> until = std::nullopt);
    /// Tells of left-out lines the first time, and lets the lock go.
    void leaveOut(std::unique_lock<std::mutex>& lock);

    const std::filesystem::path m_path;
    const std::size_t m_backlogLimit;
    const Clock::time_point m_start = Clock::now();
    /// [the log's thread, after the start] None while a pipe waits for its reader.
    FileDescriptor m_file;
    /// Woken once the log is ending.
    WakeDescriptor m_ending{"cannot keep a MIDI log"};
    /// [the log's thread] Once the log is ending, until when it goes on writing.
    std::optional<Clock::time_point> m_endBy;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    Pieces m_pieces;
    /// The room of `m_pieces` and of the pieces being written.
    std::size_t m_backlog = 0;
    bool m_isEnding = false;
    bool m_broken = false;
    bool m_lossTold = false;
    std::thread m_thread;
};

} // namespace standin
