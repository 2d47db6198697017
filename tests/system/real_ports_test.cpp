#include "include/settings_keys.h"
#include "standins/host/in_process_port.h"
#include "tests/support/build_folders.h"
#include "tests/system/staged_host.h"

#include <gmock/gmock.h>
#include <jack/jack.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>

namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kFromInstrument = "rack-out:midi (JACK)";
constexpr const char* kToInstrument = "rack-in:midi (JACK)";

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

    // In the synchronous mode the server waits for a client that a busy machine holds up, and loses nothing.
    void startServer()
    {
        m_server.emplace(std::vector<std::string>{"jackd", "--silent", "-n", m_serverName, "-r", "--sync",
                                                  "-t", "5000", "-d", "dummy", "-p", "256"});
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

    const std::string m_serverName = "marlo-test-" + std::to_string(getpid());
    std::optional<test::ChildProcess> m_server;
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

    m_server->signal(SIGKILL);
    EXPECT_THAT(m_host.process().readLine(), testing::Optional(StartsWith("error")));
    EXPECT_THAT(m_host.ask("ports"), testing::Not(HasSubstr("JACK")));

    // A new server must not disturb the host either. It also clears what the dead one left in shared memory.
    m_instrument.reset();
    ASSERT_NO_FATAL_FAILURE(startServer());
    EXPECT_EQ(m_host.ask("save"), "ok");
    EXPECT_EQ(m_host.quit(), 0);
    EXPECT_THAT(m_host.folder().read("song"), StartsWith("QLNS2000"));
}

TEST_F(RealPorts, EachRestartOfTheServerDuringATransferIsFollowedWithinTwoSeconds)
{
    using namespace std::chrono;
    constexpr int kRestarts = 5;
    constexpr auto kPortsBack = 2s;

    ASSERT_TRUE(m_host.start());
    for (int restart = 0; restart <= kRestarts; ++restart) {
        const auto serverBack = steady_clock::now();
        ASSERT_NO_FATAL_FAILURE(plugInstrumentIn());
        ASSERT_TRUE(hostConnectsToInstrument()) << "after restart " << restart;
        const auto portsBack = duration_cast<milliseconds>(steady_clock::now() - serverBack);
        if (restart > 0) {
            EXPECT_LT(portsBack, kPortsBack) << "after restart " << restart;
            RecordProperty("portsBackAfterRestart" + std::to_string(restart) + "Ms",
                           static_cast<int>(portsBack.count()));
        }
        ASSERT_TRUE(editorHasTakenThePorts());

        const std::string original = askInstrument("multi");
        ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
        askInstrument("wipe");
        ASSERT_NE(askInstrument("multi"), original);
        ASSERT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
        EXPECT_TRUE(test::waitUntil([&] { return askInstrument("multi") == original; }));
        if (restart == kRestarts)
            break;

        m_host.process().writeLine("recall download");
        ASSERT_TRUE(test::waitUntil([&] { return std::stoi(askInstrument("received")) > 5; }));
        m_server->signal(SIGKILL);
        EXPECT_THAT(m_host.process().readLine(), testing::Optional(StartsWith("error")));
        EXPECT_TRUE(test::waitUntil([&] { return m_host.ask("ports").find("JACK") == std::string::npos; }));

        m_instrument.reset();
        ASSERT_NO_FATAL_FAILURE(startServer());
    }
    EXPECT_EQ(askInstrument("malformed"), "0");
}

} // namespace
