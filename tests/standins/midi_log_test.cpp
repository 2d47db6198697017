/*
 * Writes numbered messages through MidiLog into files and named pipes and reads the lines back to
 * see which arrived, whole and in what order. Because each message carries its number, a gap, a
 * repeat or a swap shows in the text. Logs are written on threads of their own where they might
 * hang, and test::waitUntil watches a flag that such a thread sets. Destroying a log is part of
 * what is tested: it ends the writing, and its error output is compared only after that.
 */
#include "standins/host/in_process_port.h"
#include "standins/host/midi_log.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wait.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using namespace standin;

// Spreads the number over three bytes of seven bits, since data inside a system exclusive message
// must stay below 0x80. 1000 becomes F0 00 07 68 F7, and numbers stay distinct up to 2,097,151.
Bytes numbered(std::uint32_t number)
{
    return {0xF0, static_cast<std::uint8_t>(number >> 14 & 0x7F),
            static_cast<std::uint8_t>(number >> 7 & 0x7F), static_cast<std::uint8_t>(number & 0x7F), 0xF7};
}

struct Line {
    long ms = 0;
    std::string port;
    std::string direction;
    std::string bytes;
};

// Splits at white space, so a port name must come without any: the log writes "Cable 1" as
// Cable_1. A last line without a line break is returned as well, and empty text gives no lines.
std::vector<Line> linesOf(const std::string& text)
{
    std::vector<Line> lines;
    std::istringstream stream(text);
    for (std::string text; std::getline(stream, text);) {
        std::istringstream fields(text);
        Line& line = lines.emplace_back();
        fields >> line.ms >> line.port >> line.direction;
        // Takes the rest of the line, so that spaces between the bytes do not split them.
        std::getline(fields >> std::ws, line.bytes);
    }
    return lines;
}

class MidiLogs : public testing::Test {
protected:
    /// Whether the log ends in time, once the lines are written.
    [[nodiscard]] bool writeAndEnd(const std::filesystem::path& file, std::uint32_t lines,
                                   std::size_t backlogLimit = MidiLog::kBacklogLimit)
    {
        std::atomic<bool> ended = false;
        std::thread writing([&] {
            {
                // The inner scope destroys the log before the flag is set, so the wait covers the
                // log's end as well as its writing.
                MidiLog log(file, backlogLimit);
                for (std::uint32_t number = 0; number < lines; ++number)
                    log.write(m_port, numbered(number));
            }
            ended = true;
        });
        const bool inTime = test::waitUntil([&] { return ended.load(); });
        // Joined even when the time ran out, because the thread uses this function's locals by
        // reference.
        writing.join();
        return inTime;
    }

    std::filesystem::path makePipe(const std::string& name) const
    {
        const std::filesystem::path pipe = m_folder.path() / name;
        // mkfifo fails on a name that exists, so each pipe of a test needs its own.
        EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        return pipe;
    }

    const test::TemporaryFolder m_folder;
    // It has a receiver and is logged as "out"; the port made without one in the test below is
    // logged as "in".
    const InProcessPort m_port{"Cable 1", [](ByteView) {}};
};

TEST_F(MidiLogs, ConcurrentWritersGetEveryLineWholeAndInTheirOrder)
{
    constexpr std::uint32_t kLines = 5000;
    const std::filesystem::path file = m_folder.path() / "midi.log";
    {
        // The log lives in a scope of its own, so that it has ended and the file is complete
        // before it is read.
        MidiLog log(file);
        const InProcessPort input("Cable 2");
        std::thread other([&] {
            for (std::uint32_t number = 0; number < kLines; ++number)
                log.write(input, numbered(number));
        });
        for (std::uint32_t number = 0; number < kLines; ++number)
            log.write(m_port, numbered(number));
        other.join();
    }

    const std::vector<Line> lines = linesOf(m_folder.read("midi.log"));
    ASSERT_EQ(lines.size(), 2 * kLines);
    // The number due next from each port, starting at 0. How the two writers interleave is left
    // open, but each must keep its own order, and the times must not go back across both.
    std::map<std::string, std::uint32_t> next;
    long ms = 0;
    for (const Line& line : lines) {
        EXPECT_GE(line.ms, ms);
        ms = line.ms;
        EXPECT_EQ(line.direction, line.port == "Cable_1" ? "out" : "in");
        ASSERT_EQ(line.bytes, toHex(numbered(next[line.port]++))) << line.port;
    }
}

/// Reads a pipe a piece at a time with pauses, as a pager or a slow disk does, or not at all.
class SlowReader {
public:
    // O_NONBLOCK lets the open succeed before there is a writer and keeps reads of an empty pipe
    // from blocking. A piece of 0 starts no thread, so nothing is read until rest is called.
    SlowReader(const std::filesystem::path& pipe, std::size_t piece)
        : m_pipe(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
        , m_piece(piece)
    {
        if (piece > 0)
            m_thread = std::thread(&SlowReader::run, this);
    }
    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;
    ~SlowReader()
    {
        // The thread has to be gone before the pipe it reads is closed.
        stop();
        close(m_pipe);
    }

    bool isOpen() const { return m_pipe >= 0; }

    /// What it has read, and then all that the pipe still holds.
    std::string rest()
    {
        // Ends the thread first, so that only the caller touches the pipe and m_text. Trickling
        // does not resume afterwards, but rest may be called again and returns the earlier text
        // with whatever has come since.
        stop();
        std::string buffer(1 << 20, '\0');
        for (ssize_t count; (count = read(m_pipe, buffer.data(), buffer.size())) > 0;)
            m_text.append(buffer.data(), static_cast<std::size_t>(count));
        return m_text;
    }

private:
    // With pieces of 1024 bytes this makes 4 KiB a second, so a backlog of 256 KiB alone would
    // take 64 seconds to read.
    static constexpr std::chrono::milliseconds kPause{250};

    void run()
    {
        std::string buffer(m_piece, '\0');
        std::unique_lock lock(m_mutex);
        // The wait gives the mutex up during the pause and returns true as soon as m_stopping is
        // set, which ends the loop without another read.
        while (!m_stopped.wait_for(lock, kPause, [this] { return m_stopping; })) {
            const ssize_t count = read(m_pipe, buffer.data(), buffer.size());
            if (count > 0)
                m_text.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }

    // Can be called repeatedly and without a thread, since only a joinable one is joined. The flag
    // is set under the mutex so that run cannot miss it between its check and its wait.
    void stop()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        m_stopped.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    const int m_pipe;
    const std::size_t m_piece;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
    std::string m_text;
    std::thread m_thread;
};

// The end waits for such a reader once, not for each piece that it takes.
TEST_F(MidiLogs, AReaderThatFallsBehindHoldsNoWriterUpAndMissesOnlyTheLaterLines)
{
    constexpr std::size_t kBacklog = 256 << 10;
    constexpr std::uint32_t kLines = 50'000; // Several megabytes.
    const struct {
        const char* reader;
        std::size_t piece;
    } cases[] = {{"takes nothing", 0}, {"trickles", 1024}};
    for (const auto& [name, piece] : cases) {
        const std::filesystem::path pipe = makePipe(name);
        // Opened before the log, so that the log finds a reader from the start.
        SlowReader reader(pipe, piece);
        ASSERT_TRUE(reader.isOpen());

        testing::internal::CaptureStderr();
        EXPECT_TRUE(writeAndEnd(pipe, kLines, kBacklog)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "marlo-host: the MIDI log " + pipe.string() + " falls behind: lines are left out of it\n");

        // What the reader gets starts where the log starts, in order, with gaps where lines were left out;
        // the line that the end gave up in may be cut short.
        std::string text = reader.rest();
        // Drops a line cut short at the end. Without any line break rfind gives npos, which plus 1
        // is 0, so the text becomes empty.
        text.resize(text.rfind('\n') + 1);
        const std::vector<Line> lines = linesOf(text);
        ASSERT_GT(lines.size(), 0u) << name;
        ASSERT_LT(lines.size(), kLines) << name;
        EXPECT_EQ(lines.front().bytes, toHex(numbered(0))) << name;
        std::uint32_t next = 0;
        for (const Line& line : lines) {
            while (next < kLines && line.bytes != toHex(numbered(next)))
                ++next;
            ASSERT_LT(next++, kLines) << name << ": " << line.bytes;
        }
    }
}

TEST_F(MidiLogs, APipeWithoutAReaderHoldsNothingUpAndGetsEveryLineOnceOneComes)
{
    constexpr std::uint32_t kLines = 1000;

    // A reader that never comes is given up at the end.
    const std::filesystem::path unread = makePipe("never read");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(writeAndEnd(unread, kLines));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "marlo-host: the MIDI log " + unread.string() + " falls behind: lines are left out of it\n");

    const std::filesystem::path pipe = makePipe("read later");
    std::atomic<bool> written = false;
    // Keeps the log open after its last write, so that the lines must reach the late reader
    // without the log's end to push them out.
    std::latch ending(1);
    std::thread writing([&] {
        MidiLog log(pipe);
        for (std::uint32_t number = 0; number < kLines; ++number)
            log.write(m_port, numbered(number));
        written = true;
        ending.wait();
    });
    EXPECT_TRUE(test::waitUntil([&] { return written.load(); }));

    SlowReader reader(pipe, 0);
    ASSERT_TRUE(reader.isOpen());
    std::string text;
    // The text may come in several parts; rest returns all of it so far, so the count only grows.
    EXPECT_TRUE(test::waitUntil([&] {
        text = reader.rest();
        return std::ranges::count(text, '\n') >= kLines;
    }));
    ending.count_down();
    writing.join();
    const std::vector<Line> lines = linesOf(text);
    ASSERT_EQ(lines.size(), kLines);
    for (std::uint32_t number = 0; number < kLines; ++number)
        ASSERT_EQ(lines[number].bytes, toHex(numbered(number)));
}

TEST_F(MidiLogs, AFileThatCannotBeWrittenIsToldOnceAndHoldsNoWriterUp)
{
    const std::filesystem::path pipe = makePipe("closed");
    const struct {
        std::filesystem::path file;
        // The only reader of the pipe, or -1 where there is none to close.
        int closedOnceOpened;
        const char* error;
    } cases[] = {
        {"/dev/full", -1, "No space left on device"},
        {pipe, open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), "Broken pipe"},
    };
    for (const auto& [file, reader, error] : cases) {
        testing::internal::CaptureStderr();
        std::atomic<bool> ended = false;
        std::thread writing([&] {
            MidiLog log(file);
            // Closed only once the log has been made, so that the pipe loses its reader under an
            // existing log.
            close(reader);
            for (std::uint32_t number = 0; number < 1000; ++number)
                log.write(m_port, numbered(number));
            ended = true;
        });
        EXPECT_TRUE(test::waitUntil([&] { return ended.load(); })) << file;
        // The log is destroyed after the flag is set, so only the join makes sure that it has said
        // all it will.
        writing.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "marlo-host: cannot write the MIDI log "
                                                              + file.string() + ": " + error
                                                              + "; MIDI goes on without it\n");
    }
}

} // namespace
