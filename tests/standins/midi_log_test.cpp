#include "standins/host/in_process_port.h"
#include "standins/host/midi_log.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wait.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <sstream>
#include <thread>

namespace {

using namespace standin;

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

std::vector<Line> linesOf(const std::string& text)
{
    std::vector<Line> lines;
    std::istringstream stream(text);
    for (std::string text; std::getline(stream, text);) {
        std::istringstream fields(text);
        Line& line = lines.emplace_back();
        fields >> line.ms >> line.port >> line.direction;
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
            MidiLog log(file, backlogLimit);
            for (std::uint32_t number = 0; number < lines; ++number)
                log.write(m_port, numbered(number));
            ended = true;
        });
        const bool inTime = test::waitUntil([&] { return ended.load(); });
        writing.join();
        return inTime;
    }

    std::filesystem::path makePipe(const std::string& name) const
    {
        const std::filesystem::path pipe = m_folder.path() / name;
        EXPECT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        return pipe;
    }

    const test::TemporaryFolder m_folder;
    const InProcessPort m_port{"Cable 1", [](ByteView) {}};
};

TEST_F(MidiLogs, ConcurrentWritersGetEveryLineWholeAndInTheirOrder)
{
    constexpr std::uint32_t kLines = 5000;
    const std::filesystem::path file = m_folder.path() / "midi.log";
    {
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
    std::map<std::string, std::uint32_t> next;
    long ms = 0;
    for (const Line& line : lines) {
        EXPECT_GE(line.ms, ms);
        ms = line.ms;
        EXPECT_EQ(line.direction, line.port == "Cable_1" ? "out" : "in");
        ASSERT_EQ(line.bytes, toHex(numbered(next[line.port]++))) << line.port;
    }
}

TEST_F(MidiLogs, AReaderThatTakesNothingHoldsNoWriterUpAndCostsOnlyTheLinesPastTheBacklog)
{
    constexpr std::size_t kBacklog = 256 << 10;
    constexpr std::uint32_t kLines = 50'000; // Several megabytes.
    const std::filesystem::path pipe = makePipe("unread");
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    testing::internal::CaptureStderr();
    // The end gives up on a file that takes nothing.
    EXPECT_TRUE(writeAndEnd(pipe, kLines, kBacklog));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "marlo-host: the MIDI log " + pipe.string() + " falls behind: lines are left out of it\n");

    // What the pipe holds is where the log begins; the line that it was given up in may be cut short.
    std::string text(1 << 20, '\0');
    const ssize_t count = read(reader, text.data(), text.size());
    close(reader);
    ASSERT_GT(count, 0);
    text.resize(text.rfind('\n', static_cast<std::size_t>(count)) + 1);
    const std::vector<Line> lines = linesOf(text);
    ASSERT_LT(lines.size(), kLines);
    for (std::uint32_t number = 0; number < lines.size(); ++number)
        ASSERT_EQ(lines[number].bytes, toHex(numbered(number)));
}

TEST_F(MidiLogs, AFileThatCannotBeWrittenIsToldOnceAndHoldsNoWriterUp)
{
    const std::filesystem::path pipe = makePipe("closed");
    const struct {
        std::filesystem::path file;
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
            close(reader);
            for (std::uint32_t number = 0; number < 1000; ++number)
                log.write(m_port, numbered(number));
            ended = true;
        });
        EXPECT_TRUE(test::waitUntil([&] { return ended.load(); })) << file;
        writing.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "marlo-host: cannot write the MIDI log "
                                                              + file.string() + ": " + error
                                                              + "; MIDI goes on without it\n");
    }
}

} // namespace
