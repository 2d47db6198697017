#pragma once

#include "standins/host/midi_port.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace standin {

/// Upper-case pairs of digits with a blank between them.
std::string toHex(ByteView bytes);

/// A file with one line for each message: `<ms> <port> <in|out> <hex bytes>`. The lines are written on a
/// thread of the log's own, so that a file that is slow to take them (a pipe whose reader pauses, a loaded
/// disk) never holds MIDI up.
class MidiLog {
public:
    /// How much text may wait for the file before lines are left out.
    static constexpr std::size_t kBacklogLimit = 64 << 20;
    /// How long the end waits for a file that takes nothing of what still waits.
    static constexpr std::chrono::seconds kEndWait{2};

    /// Throws `std::runtime_error` when the file cannot be opened for writing. A pipe is opened once a reader
    /// has opened it.
    explicit MidiLog(const std::filesystem::path& file, std::size_t backlogLimit = kBacklogLimit);
    MidiLog(const MidiLog&) = delete;
    MidiLog& operator=(const MidiLog&) = delete;

    /// Writes what waits, for as long as the file goes on taking it.
    ~MidiLog();

    /// [any thread] Queues the line and returns without waiting for the file. Past the backlog limit the line
    /// is left out; standard error says so the first time, and also when the file cannot be written, after
    /// which nothing more is written.
    void write(const MidiPort& port, ByteView message);

private:
    void run();
    /// Waits for lines and moves them into `batch`; false once the log ends and nothing waits.
    bool takeLines(std::unique_lock<std::mutex>& lock, std::string& batch);
    /// 0 once all is written, else the error: `ETIMEDOUT` when the log ends and the file takes nothing.
    int writeOut(std::string_view text) const;
    /// Whether the file has room; once the log ends, within `kEndWait`.
    bool awaitRoom() const;
    /// Tells of left-out lines the first time, and lets the lock go.
    void leaveOut(std::unique_lock<std::mutex>& lock);

    const std::filesystem::path m_path;
    const std::size_t m_backlogLimit;
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    const int m_file;
    /// Readable once the log is ending.
    const int m_ending;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_lines;
    /// The text of `m_lines` and of the lines being written.
    std::size_t m_backlog = 0;
    bool m_isEnding = false;
    bool m_broken = false;
    bool m_lossTold = false;
    std::thread m_thread;
};

} // namespace standin
