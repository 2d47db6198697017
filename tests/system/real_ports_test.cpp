#include "include/settings_keys.h"
#include "standins/host/in_process_port.h"
#include "standins/host/system_port.h"
#include "tests/support/build_folders.h"
#include "tests/support/message_tally.h"
#include "tests/support/process_usage.h"
#include "tests/system/staged_host.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <jack/jack.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A user's JACK servers share one table of eight places and one metadata store in /dev/shm, and a server
// that ends clears that store under the others' feet. So each test process takes a /dev/shm of its own
// where the system lets it (as root), before any thread exists; elsewhere it shares the user's.
[[maybe_unused]] const bool kOwnSharedMemory = [] {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && mount("marlo-test-shm", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") == 0;
}();

constexpr const char* kFromInstrument = "rack-out:midi (JACK)";
constexpr const char* kToInstrument = "rack-in:midi (JACK)";
constexpr const char* kOutputLost = "Bulk Data Not All Sent: The MIDI Output Was Lost!";

/// A name that each run of the same test in the same build tree gives its server again, so that a server
/// left killed is cleared by the next: the user's registry holds only a few servers, and a killed one keeps
/// its place until a server of its name starts.
std::string serverName()
{
    std::uint32_t hash = 2166136261u;
    for (const char c : test::buildFolder().string())
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char folder[9];
    std::snprintf(folder, sizeof folder, "%08x", static_cast<unsigned>(hash));
    return std::string("marlo-") + testing::UnitTest::GetInstance()->current_test_info()->name() + '-'
           + folder;
}

/// The test's JACK server, which is given all the time it takes to end in order, and so frees its place.
class TestServer {
public:
    TestServer() = default;
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    ~TestServer() { stop(); }

    void start(const std::string& name)
    {
        // In the synchronous mode the server waits for a client that a busy machine holds up, and loses
        // nothing.
        m_process.emplace(std::vector<std::string>{"jackd", "--silent", "-n", name, "-r", "--sync", "-t",
                                                   "5000", "-d", "dummy", "-p", "256"});
    }

    void kill() { m_process->signal(SIGKILL); }

private:
    void stop()
    {
        if (!m_process)
            return;
        m_process->signal(SIGTERM);
        EXPECT_TRUE(m_process->waitForExit(std::chrono::minutes(1))) << "the JACK server does not end";
    }

    std::optional<test::ChildProcess> m_process;
};

/// Reads a pipe as a pager or a slow disk does: nothing for a while, then a piece at a time with pauses.
class SlowReader {
public:
    /// Opens the pipe at once, so that its writer finds a reader.
    explicit SlowReader(const std::filesystem::path& pipe)
        : m_pipe(open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {}
    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;

    ~SlowReader()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        close(m_pipe);
    }

    bool isOpen() const { return m_pipe >= 0; }

    /// Reads from `until` on.
    void start(std::chrono::steady_clock::time_point until, std::size_t piece,
               std::chrono::milliseconds pause)
    {
        m_thread = std::thread(&SlowReader::run, this, until, piece, pause);
    }

    /// The whole lines read so far.
    std::string lines() const
    {
        const std::scoped_lock lock(m_mutex);
        return m_text.substr(0, m_text.rfind('\n') + 1);
    }

    /// How many of them start with `<ms> ` and then `prefix`.
    std::size_t count(const std::string& prefix) const
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_counts.find(prefix);
        return found == m_counts.end() ? 0 : found->second;
    }

private:
    void run(std::chrono::steady_clock::time_point until, std::size_t piece, std::chrono::milliseconds pause)
    {
        std::string buffer(piece, '\0');
        std::unique_lock lock(m_mutex);
        if (m_changed.wait_until(lock, until, [this] { return m_stopping; }))
            return;
        do {
            lock.unlock();
            const ssize_t count = read(m_pipe, buffer.data(), buffer.size());
            lock.lock();
            if (count > 0)
                take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        } while (!m_changed.wait_for(lock, pause, [this] { return m_stopping; }));
    }

    void take(std::string_view text)
    {
        m_text += text;
        for (std::size_t end; (end = m_text.find('\n', m_counted)) != std::string::npos;
             m_counted = end + 1) {
            const std::size_t port = m_text.find(' ', m_counted) + 1;
            const std::size_t direction = m_text.find(' ', port) + 1;
            ++m_counts[m_text.substr(port, m_text.find(' ', direction) - port)];
        }
    }

    const int m_pipe;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_text;
    std::size_t m_counted = 0;
    std::map<std::string, std::size_t> m_counts;
    bool m_stopping = false;
    std::thread m_thread;
};

/// The tally of the first `count` messages in the lines of a MIDI log that start with `<ms> ` and then
/// `prefix`, which is a port and a direction.
std::string tallyOf(const std::string& lines, const std::string& prefix, std::size_t count)
{
    test::MessageTally tally;
    std::istringstream log(lines);
    for (std::string line; tally.count() < count && std::getline(log, line);) {
        const std::size_t start = line.find(' ') + 1;
        if (line.compare(start, prefix.size() + 1, prefix + ' ') != 0)
            continue;
        Bytes message;
        std::istringstream digits(line.substr(start + prefix.size() + 1));
        for (unsigned byte = 0; digits >> std::hex >> byte;)
            message.push_back(static_cast<std::uint8_t>(byte));
        tally.add(message);
    }
    return tally.text();
}

class RealPorts : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("JACK_DEFAULT_SERVER", m_serverName.c_str(), 1);
        setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
        jack_set_error_function([](const char*) {});
        ASSERT_NO_FATAL_FAILURE(startServer());

        std::filesystem::create_directories(settings::file().parent_path());
        std::ofstream(settings::file())
            << "[General]\n"
            << settings::kInputPortId << '=' << toString(standin::InProcessPort(kFromInstrument).id()) << '\n'
            << settings::kOutputPortId << '=' << toString(standin::InProcessPort(kToInstrument, {}).id())
            << '\n';
    }

    void startServer()
    {
        m_server.start(m_serverName);
        ASSERT_TRUE(test::waitUntil(serverAnswers));
    }

    // Asked as the host asks, and at once: jack_wait looks only once a second, and gives up on the refusal
    // that a server which starts while another one does may give its first clients until it settles.
    static bool serverAnswers()
    {
        jack_client_t* const probe = jack_client_open("marlo-test-probe", JackNoStartServer, nullptr);
        if (probe)
            jack_client_close(probe);
        return probe != nullptr;
    }

    void plugInstrumentIn()
    {
        m_instrument.emplace(std::vector<std::string>{test::buildFolder() / "tests/support/jack-instrument"});
        ASSERT_EQ(m_instrument->readLine(), "ready");
    }

    /// A host, and then the instrument, which the host connects both ways.
    void startAndPlugInstrumentIn()
    {
        ASSERT_TRUE(m_host.start());
        ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
        ASSERT_TRUE(hostConnectsToInstrument());
        ASSERT_TRUE(editorHasTakenThePorts());
    }

    std::string askInstrument(const char* command)
    {
        m_instrument->writeLine(command);
        return m_instrument->readLine().value_or("no answer");
    }

    bool hostShows(const std::string& text)
    {
        return test::waitUntil([&] { return m_host.ask("ports").find(text) != std::string::npos; });
    }

    bool hostConnectsToInstrument()
    {
        return hostShows(std::string(kFromInstrument) + "\" connected")
               && hostShows(std::string(kToInstrument) + "\" connected");
    }

    // The editor re-reads the host's ports on its GUI thread, and cannot send or receive meanwhile. A save
    // runs there too, after what was asked of it before.
    bool editorHasTakenThePorts() { return m_host.ask("save") == "ok"; }

    const std::string m_serverName = serverName();
    // Ends after the host and the instrument, which are its clients.
    TestServer m_server;
    std::optional<test::ChildProcess> m_instrument;
    test::StagedHost m_host;
};

TEST_F(RealPorts, AnInstrumentThatIsPluggedInLaterIsRecalledWithoutLoss)
{
    ASSERT_NO_FATAL_FAILURE(startAndPlugInstrumentIn());

    const std::string original = askInstrument("digest");
    ASSERT_EQ(m_host.ask("recall download"), "ok Completed download of All");
    ASSERT_NE(askInstrument("wipe"), original);
    ASSERT_EQ(m_host.ask("recall upload"), "ok Completed upload of All");
    EXPECT_TRUE(test::waitUntil([&] { return askInstrument("digest") == original; }));
    EXPECT_EQ(askInstrument("malformed"), "0");
}

// The seven-bit checksum cannot see bit 7, so only the byte itself shows the damage.
TEST_F(RealPorts, ADumpWithBit7SetInADataByteEndsTheDownloadAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startAndPlugInstrumentIn());

    const std::string original = askInstrument("digest");
    ASSERT_EQ(m_host.ask("recall download"), "ok Completed download of All");
    ASSERT_NE(askInstrument("wipe"), original);
    askInstrument("spoil");
    EXPECT_EQ(m_host.ask("recall download"), "error Bulk Data Checksum Error!");

    // Only what the editor still holds can bring the instrument back.
    ASSERT_EQ(m_host.ask("recall upload"), "ok Completed upload of All");
    EXPECT_TRUE(test::waitUntil([&] { return askInstrument("digest") == original; }));
    EXPECT_EQ(askInstrument("malformed"), "0");
    EXPECT_EQ(m_host.ask("recall download"), "ok Completed download of All");
}

TEST_F(RealPorts, TheServersDeathEndsADownloadAndTheProjectIsStillSaved)
{
    ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
    ASSERT_TRUE(m_host.start({"--project", m_host.folder().path() / "song"}));
    m_host.process().writeLine("recall download");
    ASSERT_TRUE(test::waitUntil([&] { return std::stoi(askInstrument("received")) > 5; }));

    m_server.kill();
    EXPECT_THAT(m_host.process().readLine(), testing::Optional(StartsWith("error")));
    EXPECT_THAT(m_host.ask("ports"), testing::Not(HasSubstr("JACK")));

    // A new server must not disturb the host either. It also clears what the dead one left in shared memory.
    m_instrument.reset();
    ASSERT_NO_FATAL_FAILURE(startServer());
    EXPECT_EQ(m_host.ask("save"), "ok");
    EXPECT_EQ(m_host.quit(), 0);
    EXPECT_THAT(m_host.folder().read("song"), StartsWith("QLNS2000"));
}

// A log whose reader leaves it unread for longer than the recall's watchdog, and then takes it slowly, holds
// no transfer up and loses no message. The synchronous server waits for a client whose log holds it up, so
// what such a client receives is late, not lost.
TEST_F(RealPorts, AMidiLogThatIsReadLateAndSlowlyDelaysNoTransferAndMissesNoMessage)
{
    using namespace std::chrono_literals;
    constexpr int kRoundTrips = 3;
    const std::string toInstrument = "rack-in:midi_(JACK) out";
    const std::string fromInstrument = "rack-out:midi_(JACK) in";

    const std::filesystem::path log = m_host.folder().path() / "midi log";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    SlowReader reader(log);
    ASSERT_TRUE(reader.isOpen());
    ASSERT_TRUE(m_host.start({"--midi-log", log}));
    const auto unreadUntil = std::chrono::steady_clock::now() + 10s;
    ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
    ASSERT_TRUE(hostConnectsToInstrument());
    ASSERT_TRUE(editorHasTakenThePorts());

    const std::string original = askInstrument("digest");
    for (int trip = 1; trip <= kRoundTrips; ++trip) {
        ASSERT_EQ(m_host.ask("recall download"), "ok Completed download of All") << "trip " << trip;
        // The first download runs wholly while nothing is read.
        if (trip == 1)
            reader.start(unreadUntil, 64 << 10, 250ms);
        ASSERT_NE(askInstrument("wipe"), original);
        ASSERT_EQ(m_host.ask("recall upload"), "ok Completed upload of All") << "trip " << trip;
        ASSERT_TRUE(test::waitUntil([&] { return askInstrument("digest") == original; })) << "trip " << trip;
    }
    EXPECT_EQ(askInstrument("malformed"), "0");

    const std::string heard = askInstrument("heard");
    const std::string said = askInstrument("said");
    const std::size_t sent = std::stoul(heard);
    const std::size_t received = std::stoul(said);
    ASSERT_GT(received, 3 * 16'000u);
    EXPECT_TRUE(test::waitUntil(
        [&] { return reader.count(toInstrument) >= sent && reader.count(fromInstrument) >= received; }, 4min))
        << reader.count(toInstrument) << " of " << sent << " sent, " << reader.count(fromInstrument) << " of "
        << received << " received";
    const std::string lines = reader.lines();
    EXPECT_EQ(tallyOf(lines, toInstrument, sent), heard);
    EXPECT_EQ(tallyOf(lines, fromInstrument, received), said);
    RecordProperty("logBytes", static_cast<int>(lines.size()));
}

// A sender that runs ahead of the server's cycles, as on a slow machine, gives the output more than a cycle's
// buffer holds, in few large messages or in many small ones that it writes while a cycle takes them: every
// message still goes out, in order, and the output says so only once they have.
TEST_F(RealPorts, AJackOutputSendsEveryMessageOfMoreThanACycleHoldsInOrder)
{
    struct Burst {
        int messages;
        std::size_t size;
    };
    for (const Burst burst : {Burst{1000, 1000}, Burst{20000, 18}}) {
        ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
        const auto output =
            standin::makeSystemPort(RtMidi::UNIX_JACK, kToInstrument, standin::MidiPort::Direction::Output);
        ASSERT_TRUE(output->open({}));

        test::MessageTally sent;
        for (int number = 0; number < burst.messages; ++number) {
            Bytes message(burst.size, 0x11);
            message.front() = 0xF0;
            message[1] = static_cast<std::uint8_t>(number >> 7 & 0x7F);
            message[2] = static_cast<std::uint8_t>(number & 0x7F);
            message.back() = 0xF7;
            sent.add(message);
            output->send(message);
        }
        ASSERT_TRUE(test::waitUntil([&] { return output->delivery() != HxDelivery::Pending; }));
        EXPECT_EQ(output->delivery(), HxDelivery::Delivered) << burst.messages << " messages";
        // Already there when the output says so.
        EXPECT_EQ(askInstrument("heard"), sent.text()) << burst.messages << " messages";
        output->close();
        m_instrument.reset();
    }
}

// The instrument never gets the rest, so nothing may say that it holds the whole.
TEST_F(RealPorts, AnUploadCutShortByTheServersDeathEndsInAnErrorEveryTime)
{
    // Messages that the instrument has received when its server is killed, out of some 17000.
    constexpr int kKilledAfter[] = {5, 2500, 7000, 11000, 14500};

    ASSERT_TRUE(m_host.start());
    for (const int received : kKilledAfter) {
        ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
        ASSERT_TRUE(hostConnectsToInstrument()) << "before the kill after " << received;
        ASSERT_TRUE(editorHasTakenThePorts());

        m_host.process().writeLine("recall upload");
        ASSERT_TRUE(test::waitUntil([&] { return std::stoi(askInstrument("received")) >= received; }));
        m_server.kill();
        const auto killed = std::chrono::steady_clock::now();
        EXPECT_THAT(m_host.process().readLine(), testing::Optional(std::string("error ") + kOutputLost))
            << "killed after " << received;
        const auto answered =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed);
        const std::string name = "After" + std::to_string(received);
        RecordProperty("received" + name, askInstrument("received"));
        RecordProperty("answerMs" + name, static_cast<int>(answered.count()));
        EXPECT_TRUE(test::waitUntil([&] { return m_host.ask("ports").find("JACK") == std::string::npos; }));

        m_instrument.reset();
        ASSERT_NO_FATAL_FAILURE(startServer());
    }

    ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
    ASSERT_TRUE(hostConnectsToInstrument());
    ASSERT_TRUE(editorHasTakenThePorts());
    const std::string original = askInstrument("digest");
    ASSERT_EQ(m_host.ask("recall download"), "ok Completed download of All");
    ASSERT_NE(askInstrument("wipe"), original);
    EXPECT_EQ(m_host.ask("recall upload"), "ok Completed upload of All");
    EXPECT_TRUE(test::waitUntil([&] { return askInstrument("digest") == original; }));
    EXPECT_EQ(askInstrument("malformed"), "0");
}

// A patch bay that takes the connection away sends the rest of the upload nowhere; once it is back, the next
// upload is judged on its own and brings the whole memory.
TEST_F(RealPorts, AnUploadWhoseConnectionIsTakenAwayEndsInAnErrorAndTheNextWorks)
{
    ASSERT_NO_FATAL_FAILURE(startAndPlugInstrumentIn());
    const std::string original = askInstrument("digest");
    ASSERT_EQ(m_host.ask("recall download"), "ok Completed download of All");
    ASSERT_NE(askInstrument("wipe"), original);
    const int before = std::stoi(askInstrument("received"));
    m_host.process().writeLine("recall upload");
    ASSERT_TRUE(test::waitUntil([&] { return std::stoi(askInstrument("received")) > before + 100; }));

    jack_client_t* const patchBay = jack_client_open("marlo-test-patch-bay", JackNoStartServer, nullptr);
    ASSERT_NE(patchBay, nullptr);
    const char** const senders =
        jack_port_get_all_connections(patchBay, jack_port_by_name(patchBay, "rack-in:midi"));
    ASSERT_NE(senders, nullptr);
    const std::string sender = senders[0];
    jack_free(senders);
    EXPECT_EQ(jack_disconnect(patchBay, sender.c_str(), "rack-in:midi"), 0);
    EXPECT_THAT(m_host.process().readLine(), testing::Optional(std::string("error ") + kOutputLost));

    EXPECT_EQ(jack_connect(patchBay, sender.c_str(), "rack-in:midi"), 0);
    jack_client_close(patchBay);
    EXPECT_EQ(m_host.ask("recall upload"), "ok Completed upload of All");
    EXPECT_TRUE(test::waitUntil([&] { return askInstrument("digest") == original; }));
}

/// What a process holds that a server's run might leave behind. Not counted are the threads of Qt's pool,
/// which end by themselves after a while idle, nor the event descriptor that each such thread has: a JACK
/// client holds sockets, semaphores and threads, and each input of the host an event descriptor of its own.
struct Holdings {
    /// How much more resident memory than after the first restart the host may hold after a later one: each
    /// relay that stayed with its run would hold a megabyte. Told only by the C library's allocator.
    static constexpr std::ptrdiff_t kResidentGrowthKiB = 512;

    std::ptrdiff_t files = 0;
    std::ptrdiff_t eventDescriptors = 0;
    std::ptrdiff_t threads = 0;
    std::ptrdiff_t residentKiB = 0;

    static Holdings of(pid_t process)
    {
        namespace fs = std::filesystem;
        const fs::path proc = "/proc/" + std::to_string(process);
        Holdings held;
        std::error_code error;
        for (const fs::directory_entry& file : fs::directory_iterator(proc / "fd", error)) {
            if (fs::read_symlink(file.path(), error) == "anon_inode:[eventfd]")
                ++held.eventDescriptors;
            else
                ++held.files;
        }
        for (const fs::directory_entry& thread : fs::directory_iterator(proc / "task", error)) {
            std::string name;
            std::getline(std::ifstream(thread.path() / "comm"), name);
            if (name == "Thread (pooled)")
                --held.eventDescriptors;
            else
                ++held.threads;
        }
        std::ifstream status(proc / "status");
        for (std::string field; status >> field && field != "VmRSS:";)
            status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        status >> held.residentKiB;
        return held;
    }

    bool within(const Holdings& other) const
    {
        return files <= other.files && eventDescriptors <= other.eventDescriptors && threads <= other.threads
               && (test::heapIsSanitized() || residentKiB <= other.residentKiB + kResidentGrowthKiB);
    }

    std::string text() const
    {
        return std::to_string(files) + " files, " + std::to_string(eventDescriptors) + " event descriptors, "
               + std::to_string(threads) + " threads, " + std::to_string(residentKiB) + " KiB resident";
    }

    void record(int restart) const
    {
        const std::string after = "AfterRestart" + std::to_string(restart);
        testing::Test::RecordProperty("files" + after, static_cast<int>(files));
        testing::Test::RecordProperty("eventDescriptors" + after, static_cast<int>(eventDescriptors));
        testing::Test::RecordProperty("threads" + after, static_cast<int>(threads));
        testing::Test::RecordProperty("residentKiB" + after, static_cast<int>(residentKiB));
    }
};

TEST_F(RealPorts, EachRestartOfTheServerDuringATransferIsFollowedWithinTwoSeconds)
{
    using namespace std::chrono;
    constexpr int kRestarts = 5;
    constexpr auto kPortsBack = 2s;

    ASSERT_TRUE(m_host.start());
    Holdings afterFirstRestart;
    for (int restart = 0; restart <= kRestarts; ++restart) {
        if (restart > 0) {
            // A port of the test's own, there as soon as the server answers, shows how soon the host looks.
            const auto serverBack = steady_clock::now();
            jack_client_t* const probe = jack_client_open("marlo-test-port", JackNoStartServer, nullptr);
            ASSERT_NE(probe, nullptr);
            ASSERT_NE(jack_port_register(probe, "midi", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0),
                      nullptr);
            const bool listed = hostShows("marlo-test-port:midi (JACK)");
            const auto portsBack = duration_cast<milliseconds>(steady_clock::now() - serverBack);
            jack_client_close(probe);
            ASSERT_TRUE(listed) << "after restart " << restart;
            EXPECT_LT(portsBack, kPortsBack) << "after restart " << restart;
            RecordProperty("portsBackAfterRestart" + std::to_string(restart) + "Ms",
                           static_cast<int>(portsBack.count()));
        }
        ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
        ASSERT_TRUE(hostConnectsToInstrument()) << "after restart " << restart;
        ASSERT_TRUE(editorHasTakenThePorts());

        const std::string original = askInstrument("multi");
        ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
        askInstrument("wipe");
        ASSERT_NE(askInstrument("multi"), original);
        ASSERT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
        EXPECT_TRUE(test::waitUntil([&] { return askInstrument("multi") == original; }));

        // What the clients of the runs that have ended held is given back.
        if (restart == 1) {
            afterFirstRestart = Holdings::of(m_host.process().id());
            afterFirstRestart.record(restart);
        }
        if (restart > 1) {
            Holdings now;
            EXPECT_TRUE(test::waitUntil([&] {
                now = Holdings::of(m_host.process().id());
                return now.within(afterFirstRestart);
            })) << "after restart "
                << restart << ": " << now.text() << ", against " << afterFirstRestart.text();
            now.record(restart);
        }
        if (restart == kRestarts)
            break;

        m_host.process().writeLine("recall download");
        ASSERT_TRUE(test::waitUntil([&] { return std::stoi(askInstrument("received")) > 5; }));
        m_server.kill();
        EXPECT_THAT(m_host.process().readLine(), testing::Optional(StartsWith("error")));
        EXPECT_TRUE(test::waitUntil([&] { return m_host.ask("ports").find("JACK") == std::string::npos; }));

        m_instrument.reset();
        ASSERT_NO_FATAL_FAILURE(startServer());
    }
    EXPECT_EQ(askInstrument("malformed"), "0");
}

} // namespace
