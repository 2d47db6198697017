#include "standins/surface/console.h"
#include "tests/support/desktop.h"
#include "tests/support/full_disk.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/wait.h"
#include "tests/system/staged_host.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <iomanip>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

/// A socket where a session bus would listen, which ends every connection at once, as a bus that refuses the
/// caller does.
class RefusingBus {
public:
    explicit RefusingBus(const std::filesystem::path& path)
        : m_socket(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || listen(m_socket, SOMAXCONN) != 0)
            ADD_FAILURE() << "cannot listen at " << path;
        m_refuser = std::jthread([this](const std::stop_token& stop) {
            for (pollfd waiting{m_socket, POLLIN, 0}; !stop.stop_requested();) {
                if (poll(&waiting, 1, kPollInterval) == 1) {
                    close(accept(m_socket, nullptr, nullptr));
                    ++m_connections;
                }
            }
        });
    }
    RefusingBus(const RefusingBus&) = delete;
    RefusingBus& operator=(const RefusingBus&) = delete;
    ~RefusingBus()
    {
        m_refuser.request_stop();
        m_refuser.join();
        close(m_socket);
    }

    int connections() const { return m_connections; }

private:
    static constexpr int kPollInterval = 50; // ms

    int m_socket;
    std::atomic<int> m_connections = 0;
    std::jthread m_refuser;
};

/// The libraries that a program or library names as needed.
std::vector<std::string> neededLibraries(const std::filesystem::path& file)
{
    test::ChildProcess reader({"readelf", "--dynamic", "--wide", file});
    const std::regex needed(R"re(.*\(NEEDED\).*\[(.+)\])re");
    std::vector<std::string> names;
    while (const auto line = reader.readLine()) {
        if (std::smatch name; std::regex_match(*line, name, needed))
            names.push_back(name[1]);
    }
    EXPECT_EQ(reader.waitForExit(), 0) << file;
    return names;
}

// A host must get by without the editor's libraries, so that the editor starts its toolkit itself.
TEST(HostProgram, NeedsNoQtAndOfTheEditorsLibrariesOnlyThePlatform)
{
    const auto host = neededLibraries(test::stageFolder() / "marlo-host");
    EXPECT_THAT(host, testing::Contains("libkvplatform.so"));
    for (const auto& [file, needed] :
         {std::pair("marlo-host", host),
          {"libkvplatform.so", neededLibraries(test::stageFolder() / "libkvplatform.so")}}) {
        EXPECT_THAT(needed, testing::Not(testing::Contains(testing::StartsWith("libQt")))) << file;
        EXPECT_THAT(needed,
                    testing::Each(testing::AnyOf(testing::Not(StartsWith("libkv")), "libkvplatform.so")))
            << file;
    }
}

/// Removes a folder that a host makes again as soon as it finds it gone: first out of its place at once, so
/// that what the host makes meanwhile is made anew.
void removeWhileInUse(const std::filesystem::path& folder)
{
    const std::filesystem::path gone = folder.string() + " removed";
    std::filesystem::rename(folder, gone);
    std::filesystem::remove_all(gone);
}

using Ending = std::pair<std::string, std::function<void(test::ChildProcess&)>>;

const Ending kEndings[] = {
    {"quit", [](test::ChildProcess& host) { host.writeLine("quit"); }},
    {"SIGINT", [](test::ChildProcess& host) { host.signal(SIGINT); }},
    {"SIGTERM", [](test::ChildProcess& host) { host.signal(SIGTERM); }},
    {"closing the window", [](test::ChildProcess&) { test::Screen().closeWindow("Marlo Quillon"); }},
};

class HostCommands : public testing::Test {
protected:
    bool startWithProject() { return m_host.start({"--project", m_host.folder().path() / "song"}); }
    std::string project() const { return m_host.folder().read("song"); }

    /// Where the README says that the host keeps the instrument's memory.
    std::filesystem::path instrumentMemory() const
    {
        return m_host.ownProject().parent_path() / "instrument.syx";
    }

    /// Another host beside the test's, of the same user.
    test::ChildProcess anotherHost(const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> words = arguments;
        words.insert(words.begin(), m_host.stage() / "marlo-host");
        return test::ChildProcess(words, m_host.folder().path() / kOtherErrors);
    }
    std::string otherErrors() const { return m_host.folder().read(kOtherErrors); }

    static constexpr const char* kOtherErrors = "errors of another host";

    test::StagedHost m_host;
};

TEST_F(HostCommands, AByteTravelsFromTheInstrumentThroughAProjectAndBack)
{
    ASSERT_TRUE(startWithProject());
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
    EXPECT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    EXPECT_EQ(m_host.ask("save"), "ok");
    ASSERT_EQ(m_host.quit(), 0);

    // The instrument starts from its power-on memory, so that only the project can bring the byte back.
    std::filesystem::remove(instrumentMemory());
    const auto log = m_host.folder().path() / "midi.log";
    ASSERT_TRUE(m_host.start({"--project", m_host.folder().path() / "song", "--midi-log", log}));
    ASSERT_NE(m_host.ask("instrument get 00 00 00"), "ok 2A");
    EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 2A");
    // The log is written on a thread of its own.
    EXPECT_TRUE(test::waitUntil([&] {
        return m_host.folder().read("midi.log").find(" Simulated_Marlo out F0 7E 00 06 01 F7\n")
               != std::string::npos;
    }));
    EXPECT_THAT(m_host.ask("ports"), HasSubstr("out \"Simulated Marlo\" connected"));
}

// A pipe that nobody reads yet, such as one that a pager is about to open, holds neither the start nor the
// end up, and its reader gets what was logged before it came.
TEST_F(HostCommands, AMidiLogPipeWithoutAReaderHoldsNothingUp)
{
    const auto log = m_host.folder().path() / "midi pipe";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    ASSERT_TRUE(m_host.start({"--project", m_host.folder().path() / "song", "--midi-log", log}));
    EXPECT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");

    const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::string text;
    EXPECT_TRUE(test::waitUntil([&] {
        char piece[4096];
        for (ssize_t count; (count = read(reader, piece, sizeof piece)) > 0;)
            text.append(piece, static_cast<std::size_t>(count));
        return text.find(" Simulated_Marlo in F0 7D 00 4B 00 00 0F 60 00 11 F7\n") != std::string::npos;
    })) << text;
    close(reader);
    EXPECT_THAT(text, HasSubstr(" Simulated_Marlo out F0 7D 20 4B 12 60 00 00 F7\n"));

    m_host.process().signal(SIGTERM);
    EXPECT_EQ(m_host.process().waitForExit(), 0);
    EXPECT_THAT(project(), StartsWith("QLNS2000"));
}

TEST_F(HostCommands, EachFaultEndsADownloadWithTheEditorsText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"checksum", "error Bulk Data Checksum Error!"}, {"count", "error Bulk Data Byte Count Error!"},
        {"drop", "error Bulk Data Number Error!"},       {"silent", "error Receiving timed out!"},
        {"none", "ok Completed download of Multi"},
    };
    ASSERT_TRUE(m_host.start());
    for (const auto& [fault, answer] : cases) {
        ASSERT_EQ(m_host.ask("instrument fault " + fault), "ok");
        EXPECT_EQ(m_host.ask("recall download 1"), answer);
    }
}

TEST_F(HostCommands, ADownloadWithABlockSentTwiceInPlaceOfAnotherTakesNothing)
{
    // In the blocks before the repeated one, in the one that it replaces and in the one after.
    const std::string places[] = {"00 00 00", "37 05 0F", "37 06 0F", "37 07 0F"};
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    std::vector<std::string> edited;
    for (const std::string& place : places) {
        edited.push_back(m_host.ask("instrument get " + place));
        ASSERT_NE(edited.back(), "ok 2A") << place;
        ASSERT_EQ(m_host.ask("instrument set " + place + " 2A"), "ok");
    }

    ASSERT_EQ(m_host.ask("instrument fault repeat 37 05 00"), "ok");
    EXPECT_EQ(m_host.ask("recall download 1"), "error Bulk Data Number Error!");

    // What the editor sends back is the multi that it had.
    ASSERT_EQ(m_host.ask("instrument fault none"), "ok");
    EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
    for (std::size_t i = 0; i < std::size(places); ++i)
        EXPECT_EQ(m_host.ask("instrument get " + places[i]), edited[i]) << places[i];
}

// A dump would carry the multi's voice, so a byte above 7F there makes the project damaged.
std::string highByteInTheMultisVoice(std::string whole)
{
    whole[whole.rfind("New Multi")] |= 0x80;
    return whole;
}

/// Forms of a whole project that cannot be loaded, with what the host says is wrong with each.
std::vector<std::pair<std::string, std::string>> damagedForms(const std::string& whole)
{
    return {{whole.substr(0, whole.size() / 2), "it is damaged or incomplete"},
            {whole.substr(0, 5), "it is damaged or incomplete"},
            {std::string(), "it is damaged or incomplete"},
            {"X" + whole.substr(1), "it is of a form that this editor does not know"},
            {"QLNS2001" + whole.substr(8), "it is of a form that this editor does not know"},
            {highByteInTheMultisVoice(whole), "it is damaged or incomplete"}};
}

TEST_F(HostCommands, AProjectThatCannotBeLoadedIsLeftAsItIs)
{
    ASSERT_TRUE(startWithProject());
    ASSERT_EQ(m_host.quit(), 0);
    const std::string whole = project();
    ASSERT_THAT(whole, StartsWith("QLNS2000"));
    const std::string song = (m_host.folder().path() / "song").string();

    for (const auto& [damaged, wrong] : damagedForms(whole)) {
        m_host.folder().write("song", damaged);
        EXPECT_FALSE(m_host.start({"--project", song}, test::StagedHost::Errors::Kept));
        EXPECT_EQ(m_host.process().waitForExit(), 1);
        // The leak checker of a sanitized build may report after the line.
        EXPECT_THAT(m_host.errors(), StartsWith("marlo-host: cannot load " + song + ": " + wrong + "\n"));
        EXPECT_TRUE(project() == damaged);
    }

    std::filesystem::remove(song);
    std::filesystem::create_directory(song);
    EXPECT_FALSE(m_host.start({"--project", song}, test::StagedHost::Errors::Kept));
    EXPECT_EQ(m_host.process().waitForExit(), 1);
    EXPECT_THAT(m_host.errors(), StartsWith("marlo-host: cannot load " + song + ": it is not readable\n"));
}

TEST_F(HostCommands, ASignalEndsARecallAndSavesButTheEndOfInputDoesNot)
{
    ASSERT_TRUE(startWithProject());
    ASSERT_EQ(m_host.ask("instrument fault silent"), "ok");
    m_host.process().writeLine("ports\nrecall download");
    m_host.process().closeInput();
    ASSERT_THAT(m_host.process().readLine(), testing::Optional(StartsWith("ok")));
    EXPECT_EQ(m_host.process().waitForExit(std::chrono::milliseconds(500)), std::nullopt);

    m_host.process().signal(SIGINT);
    EXPECT_EQ(m_host.process().waitForExit(), 0);
    EXPECT_THAT(project(), StartsWith("QLNS2000"));
}

TEST_F(HostCommands, TheConsoleIsDrawnAtStartWithoutAKeyPressed)
{
    ASSERT_TRUE(m_host.start());
    const std::string blank(surface::kLineLength, ' ');
    const std::regex drawn(R"re(ok "(.{55})" "(.{55})" faders(?: \d+){9} lamps 0(?: \d+)* 41)re");
    std::string shown;
    EXPECT_TRUE(test::waitUntil([&] {
        shown = m_host.ask("surface show");
        std::smatch lines;
        return std::regex_match(shown, lines, drawn) && lines[1] != blank && lines[2] != blank;
    })) << shown;
}

TEST_F(HostCommands, EveryWayOfEndingSavesTheProjectAndSucceeds)
{
    for (const auto& [ending, end] : kEndings) {
        std::filesystem::remove(m_host.folder().path() / "song");
        ASSERT_TRUE(startWithProject()) << ending;
        end(m_host.process());
        EXPECT_EQ(m_host.process().waitForExit(), 0) << ending;
        EXPECT_THAT(project(), StartsWith("QLNS2000")) << ending;
    }
}

// Started without a project, the host comes back as it was left, however it ended.
TEST_F(HostCommands, WithoutAProjectAnEditComesBackAfterEveryWayOfEnding)
{
    ASSERT_TRUE(m_host.start());
    EXPECT_EQ(m_host.ask("save"), "ok");
    EXPECT_THAT(m_host.folder().read(m_host.ownProject()), StartsWith("QLNS2000"));
    ASSERT_EQ(m_host.quit(), 0);

    char edited[] = "10";
    for (const auto& [ending, end] : kEndings) {
        ++edited[0];
        ASSERT_TRUE(m_host.start()) << ending;
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 "s + edited), "ok");
        ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
        // The host's folder, removed while it runs, is made again for each of its files.
        removeWhileInUse(m_host.ownProject().parent_path());
        end(m_host.process());
        if (ending == "quit") {
            EXPECT_EQ(m_host.process().readLine(), "ok");
        }
        EXPECT_EQ(m_host.process().waitForExit(), 0) << ending;

        // The simulated instrument keeps its memory too; once it is changed, only the editor can bring the
        // value back to it.
        ASSERT_TRUE(m_host.start()) << ending;
        EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok "s + edited) << ending;
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 00"), "ok");
        EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
        EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok "s + edited) << ending;
        ASSERT_EQ(m_host.quit(), 0);
    }
}

TEST_F(HostCommands, ADamagedOwnProjectIsMovedAsideAndTheHostStartsAfresh)
{
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.quit(), 0);
    const std::string whole = m_host.folder().read(m_host.ownProject());
    ASSERT_THAT(whole, StartsWith("QLNS2000"));

    for (const auto& [damaged, wrong] : damagedForms(whole)) {
        const std::regex told("marlo-host: cannot load (.+): " + wrong
                              + "; moved it to (.+) and started afresh");
        m_host.folder().write(m_host.ownProject(), damaged);
        ASSERT_TRUE(m_host.start({}, test::StagedHost::Errors::Kept));
        ASSERT_EQ(m_host.quit(), 0);

        std::smatch names;
        const std::string errors = m_host.errors();
        ASSERT_TRUE(std::regex_search(errors, names, told)) << errors;
        EXPECT_EQ(names[1], m_host.ownProject().string());
        const std::filesystem::path aside = names[2].str();
        EXPECT_EQ(aside.parent_path(), m_host.ownProject().parent_path());
        EXPECT_THAT(aside.filename().string(), StartsWith("project.damaged-"));
        EXPECT_TRUE(m_host.folder().read(aside) == damaged);
        EXPECT_THAT(m_host.folder().read(m_host.ownProject()), StartsWith("QLNS2000"));
    }
}

// Names are given by the second, so a damaged project found within the same second must go beside the first.
TEST_F(HostCommands, AProjectMovedAsideNeverReplacesAnother)
{
    constexpr int kTakenSeconds = 120;
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.quit(), 0);

    // Every name that the next minutes give is taken already.
    std::vector<std::filesystem::path> taken;
    for (std::time_t second = std::time(nullptr); taken.size() < kTakenSeconds; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        std::ostringstream name;
        name << m_host.ownProject().string() << ".damaged-" << std::put_time(&local, "%Y%m%d-%H%M%S");
        taken.emplace_back(name.str());
        m_host.folder().write(taken.back(), "another damaged project");
    }
    m_host.folder().write(m_host.ownProject(), "damaged");
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.quit(), 0);

    for (const auto& name : taken)
        EXPECT_EQ(m_host.folder().read(name), "another damaged project") << name;
    std::vector<std::string> moved;
    for (const auto& entry : std::filesystem::directory_iterator(m_host.ownProject().parent_path())) {
        if (m_host.folder().read(entry.path()) == "damaged")
            moved.push_back(entry.path().filename());
    }
    EXPECT_THAT(moved, testing::ElementsAre(StartsWith("project.damaged-")));
}

// However a second host names a project that a first one holds, it ends at once and changes nothing, also
// after the first has saved a new file in the project's place. Once the first is killed, the next host
// starts.
TEST_F(HostCommands, ASecondHostOnAProjectInUseEndsAndChangesNothing)
{
    namespace fs = std::filesystem;
    const fs::path folder = m_host.folder().path();
    fs::create_directory_symlink(folder, folder / "linked folder");
    const fs::path link = folder / "linked project";
    const fs::path log = folder / "log of the second host";

    const std::pair<std::vector<std::string>, fs::path> projects[] = {
        {{}, m_host.ownProject()},
        {{"--project", folder / "song"}, folder / "song"},
    };
    for (const auto& [arguments, project] : projects) {
        ASSERT_TRUE(m_host.start(arguments)) << project;
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
        ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
        ASSERT_EQ(m_host.ask("save"), "ok");

        fs::remove(link);
        fs::create_symlink(project, link);
        std::vector<std::vector<std::string>> seconds = {arguments};
        for (const fs::path& name :
             {project, fs::relative(project), link, folder / "linked folder" / fs::relative(project, folder)})
            seconds.push_back({"--project", name});
        for (std::vector<std::string> second : seconds) {
            second.insert(second.end(), {"--midi-log", log});
            test::ChildProcess refused = anotherHost(second);
            ASSERT_EQ(refused.readLine(), std::nullopt) << second.back();
            EXPECT_EQ(refused.waitForExit(), 1);
            EXPECT_THAT(otherErrors(), HasSubstr(" is in use by another host (process "
                                                 + std::to_string(m_host.process().id())
                                                 + "); --project FILE opens another\n"));
            EXPECT_FALSE(fs::exists(log));
        }
        ASSERT_EQ(m_host.quit(), 0);

        ASSERT_TRUE(m_host.start(arguments));
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 00"), "ok");
        EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
        EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 2A") << project;
        m_host.process().signal(SIGKILL);
        ASSERT_EQ(m_host.process().waitForExit(), 128 + SIGKILL);

        EXPECT_TRUE(m_host.start(arguments, test::StagedHost::Errors::Kept)) << project;
        EXPECT_EQ(m_host.quit(), 0);
        EXPECT_EQ(m_host.errors(), "");
    }
}

/// The hidden file beside a project by which its host holds it.
std::filesystem::path lockOf(const std::filesystem::path& project)
{
    return project.parent_path() / ("." + project.filename().string() + ".lock");
}

// A user who removes a running host's lock, or the whole folder of the host's own files, and starts a second
// host on the same project two seconds later finds it refused: the first has its lock again, and its saves
// stay whole.
TEST_F(HostCommands, AHostWhoseLockWasRemovedTakesItAgainAndTheNextIsRefused)
{
    namespace fs = std::filesystem;
    const fs::path song = m_host.folder().path() / "song";
    const struct {
        const char* removed;
        std::vector<std::string> arguments;
        std::function<void()> remove;
    } cases[] = {
        {"the own project's lock", {}, [] { fs::remove(lockOf(test::StagedHost::ownProject())); }},
        {"the host's folder", {}, [] { removeWhileInUse(test::StagedHost::ownProject().parent_path()); }},
        {"a named project's lock", {"--project", song}, [&] { fs::remove(lockOf(song)); }},
    };
    for (const auto& [removed, arguments, remove] : cases) {
        ASSERT_TRUE(m_host.start(arguments)) << removed;
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
        ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
        ASSERT_EQ(m_host.ask("save"), "ok");
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 00"), "ok");

        const auto removal = std::chrono::steady_clock::now();
        remove();
        std::this_thread::sleep_until(removal + std::chrono::seconds(2));
        test::ChildProcess refused = anotherHost(arguments);
        ASSERT_EQ(refused.readLine(), std::nullopt) << removed;
        EXPECT_EQ(refused.waitForExit(), 1) << removed;
        EXPECT_THAT(otherErrors(),
                    HasSubstr(" is in use by another host (process " + std::to_string(m_host.process().id())
                              + "); --project FILE opens another\n"))
            << removed;
        ASSERT_EQ(m_host.quit(), 0) << removed;

        ASSERT_TRUE(m_host.start(arguments)) << removed;
        EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
        EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 2A") << removed;
        ASSERT_EQ(m_host.quit(), 0);
    }
}

/// A lock of this process in the place of a host's, as another host that took the file meanwhile would hold.
class TakenLock {
public:
    explicit TakenLock(const std::filesystem::path& lock)
    {
        const std::filesystem::path taken = lock.string() + " taken";
        m_descriptor = open(taken.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const std::string holder = std::to_string(getpid()) + '\n';
        if (m_descriptor < 0 || flock(m_descriptor, LOCK_EX | LOCK_NB) != 0
            || write(m_descriptor, holder.data(), holder.size()) != std::ssize(holder))
            ADD_FAILURE() << "cannot take " << taken;
        std::filesystem::rename(taken, lock);
    }
    TakenLock(const TakenLock&) = delete;
    TakenLock& operator=(const TakenLock&) = delete;
    ~TakenLock() { close(m_descriptor); }

private:
    int m_descriptor = -1;
};

// Where another host has held the project, or the instrument's memory, since the start, it may have saved its
// own: a save is refused with the lock's text, at `save` and at every way of ending, and each file stays as
// the other left it.
TEST_F(HostCommands, AHostThatLostItsFilesToAnotherSavesNothingAndSaysSo)
{
    namespace fs = std::filesystem;
    const std::string song = (m_host.folder().path() / "song").string();
    const std::string memory = instrumentMemory().string();
    const std::string otherHost = "another host (process " + std::to_string(getpid()) + ")";
    const std::pair<fs::path, std::string> taken[] = {
        {song, "cannot save " + song + ": the project " + song + " is in use by " + otherHost
                   + "; --project FILE opens another"},
        {memory, "cannot save " + memory + ": the simulated instrument's memory is now kept by " + otherHost},
    };
    const std::string refusal = taken[0].second + "; " + taken[1].second;
    for (const auto& [ending, end] : kEndings) {
        ASSERT_TRUE(m_host.start({"--project", song}, test::StagedHost::Errors::Kept)) << ending;
        ASSERT_EQ(m_host.ask("save"), "ok");
        const std::string saved[] = {project(), m_host.folder().read(memory)};
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
        ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");

        const TakenLock projectTaken(lockOf(song));
        const TakenLock memoryTaken(lockOf(memory));
        EXPECT_EQ(m_host.ask("save"), "error " + refusal) << ending;
        end(m_host.process());
        if (ending == "quit") {
            EXPECT_EQ(m_host.process().readLine(), "error " + refusal);
        }
        EXPECT_EQ(m_host.process().waitForExit(), 1) << ending;
        if (ending != "quit") {
            EXPECT_THAT(m_host.errors(), HasSubstr("marlo-host: " + refusal + "\n")) << ending;
        }
        for (std::size_t i = 0; i < std::size(taken); ++i) {
            EXPECT_TRUE(m_host.folder().read(taken[i].first) == saved[i]) << taken[i].first << ' ' << ending;
            EXPECT_TRUE(fs::exists(lockOf(taken[i].first))) << taken[i].first << ' ' << ending;
        }
    }
}

// A link to a project that is still to come leads to the same lock as the project's own name, and a save
// through it writes the project: the link stays a link.
TEST_F(HostCommands, ALinkLeadsToItsProjectAlsoBeforeItExists)
{
    namespace fs = std::filesystem;
    const fs::path folder = m_host.folder().path();
    fs::create_directory(folder / "album");
    const fs::path song = folder / "album/song";
    const fs::path link = folder / "link";
    fs::create_symlink("album/song", link);

    ASSERT_TRUE(m_host.start({"--project", song}));
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
    ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    test::ChildProcess refused = anotherHost({"--project", link});
    ASSERT_EQ(refused.readLine(), std::nullopt);
    EXPECT_EQ(refused.waitForExit(), 1);
    EXPECT_THAT(otherErrors(), HasSubstr(" is in use by another host (process "
                                         + std::to_string(m_host.process().id()) + ")"));
    ASSERT_EQ(m_host.quit(), 0);

    ASSERT_TRUE(m_host.start({"--project", link}));
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 00"), "ok");
    EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 2A");
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 33"), "ok");
    ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    ASSERT_EQ(m_host.quit(), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));

    ASSERT_TRUE(m_host.start({"--project", song}));
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 00"), "ok");
    EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 33");
    ASSERT_EQ(m_host.quit(), 0);

    // Opened by the link before it leads anywhere, the project is made where it leads.
    fs::remove(song);
    ASSERT_TRUE(m_host.start({"--project", link}));
    ASSERT_EQ(m_host.quit(), 0);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_THAT(m_host.folder().read(song), StartsWith("QLNS2000"));
}

// A link that leads to itself cannot be loaded, as a damaged file cannot: the host's own project and the
// instrument's memory are moved aside, the link as it is, each with the same reason, and the host starts.
TEST_F(HostCommands, AnOwnFileThatIsALinkLoopIsMovedAsideAndTheHostStarts)
{
    namespace fs = std::filesystem;
    const std::string told = "Too many levels of symbolic links; moved it to ";
    for (const fs::path& file : {m_host.ownProject(), instrumentMemory()}) {
        fs::create_directories(file.parent_path());
        fs::remove(file);
        fs::create_symlink(file.filename(), file);
        ASSERT_TRUE(m_host.start({}, test::StagedHost::Errors::Kept)) << file;
        ASSERT_EQ(m_host.quit(), 0) << file;

        EXPECT_THAT(m_host.errors(), HasSubstr(file.string() + ": " + told + file.string() + ".damaged-"));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
                aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u) << file;
        EXPECT_EQ(fs::read_symlink(aside.front()), file.filename());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
    }
}

// Like one instrument on the desk, the kept memory belongs to the first host. A second one, on another
// project, plays an instrument of its own, which neither takes the memory nor keeps what is done to it.
TEST_F(HostCommands, TheInstrumentKeepsItsMemoryForOneHostAtATime)
{
    const auto song = m_host.folder().path() / "song";
    ASSERT_TRUE(m_host.start());
    const std::string powerOn = m_host.ask("instrument get 00 00 00");
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
    ASSERT_EQ(m_host.quit(), 0);

    ASSERT_TRUE(m_host.start());
    {
        test::ChildProcess beside = anotherHost({"--project", song});
        const auto ask = [&](const std::string& command) {
            beside.writeLine(command);
            return beside.readLine();
        };
        ASSERT_EQ(beside.readLine(), "ready");
        EXPECT_EQ(ask("instrument get 00 00 00"), powerOn);
        EXPECT_EQ(ask("instrument set 00 00 00 33"), "ok");
        EXPECT_EQ(ask("quit"), "ok");
        EXPECT_EQ(beside.waitForExit(), 0);
        EXPECT_EQ(otherErrors(),
                  "marlo-host: the simulated instrument's memory is kept by another host (process "
                      + std::to_string(m_host.process().id())
                      + "); this host's instrument starts from the power-on memory and is not "
                        "kept\n");
    }
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 2A");
    ASSERT_EQ(m_host.quit(), 0);

    ASSERT_TRUE(m_host.start({"--project", song}));
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 2A");
}

TEST_F(HostCommands, ADamagedInstrumentMemoryIsMovedAsideAndThePowerOnMemoryComes)
{
    ASSERT_TRUE(m_host.start());
    const std::string powerOn = m_host.ask("instrument get 00 00 00");
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
    ASSERT_EQ(m_host.quit(), 0);
    const std::string whole = m_host.folder().read(instrumentMemory());

    // The first dump of a block carries the byte at 00 00 00; one with its top bit set still fits the sum.
    constexpr std::size_t kFirstData = 20;
    ASSERT_EQ(whole.at(kFirstData), 0x2A);
    std::string topBit = whole;
    topBit[kFirstData] ^= 0x80;
    std::string badSum = whole;
    badSum[kFirstData] ^= 0x01;
    const std::string unfinished = whole.substr(0, whole.size() - 1);
    const std::string overlong = whole + whole.substr(0, kFirstData);

    const std::regex told(
        "marlo-host: cannot load the simulated instrument's memory from (.+): it is damaged "
        "or incomplete; moved it to (.+) and the instrument starts from its power-on memory\n");
    for (const std::string& damaged : {topBit, badSum, unfinished, overlong, ""s, "QLNS2000"s}) {
        m_host.folder().write(instrumentMemory(), damaged);
        ASSERT_TRUE(m_host.start({}, test::StagedHost::Errors::Kept));
        EXPECT_EQ(m_host.ask("instrument get 00 00 00"), powerOn);
        ASSERT_EQ(m_host.quit(), 0);

        std::smatch names;
        const std::string errors = m_host.errors();
        ASSERT_TRUE(std::regex_match(errors, names, told)) << errors;
        EXPECT_EQ(names[1], instrumentMemory().string());
        const std::filesystem::path aside = names[2].str();
        EXPECT_EQ(aside.parent_path(), instrumentMemory().parent_path());
        EXPECT_TRUE(m_host.folder().read(aside) == damaged);
        std::filesystem::remove(aside);
    }
}

TEST_F(HostCommands, EveryLineGetsOneAnswer)
{
    ASSERT_TRUE(m_host.start());
    for (const char* command : {"hide", "hide", "show", "show"})
        EXPECT_EQ(m_host.ask(command), "ok");
    const std::string before = m_host.ask("instrument get 00 00 00");
    for (const std::string& command :
         {"dance"s, "quit now"s, "recall"s, "recall upload x"s, "instrument get 00 00"s,
          "instrument get 55 00 00"s, "instrument set 00 00 00 80"s, "instrument fault all"s,
          "instrument set 0\0Q 00 00 33"s, "instrument set 00 00 00 3\0"s, "surface key 1\0"s})
        EXPECT_THAT(m_host.ask(command), StartsWith("error ")) << testing::PrintToString(command);
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), before);
}

// `quit` answers only once it knows, and the other endings tell on standard error, naming each file that
// cannot be saved: here neither the project nor the instrument's memory, whose folders are files now.
TEST_F(HostCommands, AProjectThatCannotBeSavedFailsTheExit)
{
    const auto folder = m_host.folder().path() / "album";
    const auto hostFolder = instrumentMemory().parent_path();
    const std::string song = (folder / "song").string();
    const auto namesBoth = testing::AllOf(HasSubstr("cannot save " + song + ": "),
                                          HasSubstr("cannot save " + instrumentMemory().string() + ": "));
    for (const auto& [ending, end] : kEndings) {
        std::filesystem::create_directory(folder);
        ASSERT_TRUE(m_host.start({"--project", song}, test::StagedHost::Errors::Kept)) << ending;
        for (const auto& gone : {folder, hostFolder}) {
            std::filesystem::remove_all(gone);
            m_host.folder().write(gone, "a file where the folder was");
        }
        EXPECT_THAT(m_host.ask("save"), testing::AllOf(StartsWith("error cannot save"), namesBoth));

        end(m_host.process());
        const auto answer = ending == "quit" ? m_host.process().readLine() : std::nullopt;
        EXPECT_EQ(m_host.process().waitForExit(), 1) << ending;
        if (ending == "quit") {
            EXPECT_THAT(answer,
                        testing::Optional(testing::AllOf(StartsWith("error cannot save"), namesBoth)));
        } else {
            EXPECT_THAT(m_host.errors(), HasSubstr("marlo-host: cannot save")) << ending;
            EXPECT_THAT(m_host.errors(), namesBoth) << ending;
        }
        std::filesystem::remove(folder);
        std::filesystem::remove(hostFolder);
    }
}

// Where the disk is full for both files, or only for the instrument's memory, the larger one, what cannot be
// saved keeps its old contents.
TEST_F(HostCommands, AFullDiskLeavesTheOldProjectAndInstrumentMemoryWhole)
{
    ASSERT_TRUE(startWithProject());
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 2A"), "ok");
    ASSERT_EQ(m_host.quit(), 0);
    const std::string whole = project();
    const std::string memory = m_host.folder().read(instrumentMemory());
    ASSERT_LT(whole.size(), memory.size() / 2);

    for (const std::size_t room : {whole.size() / 2, memory.size() / 2}) {
        {
            const test::FullDisk disk(room);
            ASSERT_TRUE(startWithProject());
        }
        ASSERT_EQ(m_host.ask("instrument set 00 00 00 33"), "ok");
        const std::string answer = m_host.ask("save");
        EXPECT_THAT(answer, StartsWith("error cannot save")) << room;
        EXPECT_EQ(m_host.quit(), 1);
        const std::string projectUnsaved = "cannot save " + (m_host.folder().path() / "song").string();
        EXPECT_THAT(answer, HasSubstr("cannot save " + instrumentMemory().string())) << room;
        if (room < whole.size()) {
            EXPECT_THAT(answer, HasSubstr(projectUnsaved));
            EXPECT_TRUE(project() == whole);
        } else {
            EXPECT_THAT(answer, testing::Not(HasSubstr(projectUnsaved)));
            EXPECT_THAT(project(), StartsWith("QLNS2000"));
        }
        EXPECT_TRUE(m_host.folder().read(instrumentMemory()) == memory) << room;
    }
}

TEST_F(HostCommands, OrdinaryWorkPrintsNoTraceButATransferItsProgress)
{
    // Keys that open and change panel windows, and the other controls of the console.
    std::vector<std::string> work;
    for (const int key : {0, 1, 2, 5, 8, 10, 12, 16, 20, 24, 30, 33, 40, 44, 48})
        work.push_back("surface key " + std::to_string(key));
    work.insert(work.end(), {"surface fader 0 500", "surface fader 8 1023", "surface encoder 1 3",
                             "surface encoder 7 -2", "hide", "show"});
    const auto runs = [&](const std::vector<std::string>& commands) {
        if (!m_host.start({}, test::StagedHost::Errors::Kept))
            return false;
        for (const std::string& command : commands)
            EXPECT_THAT(m_host.ask(command), StartsWith("ok")) << command;
        return m_host.quit() == 0;
    };

    ASSERT_TRUE(runs(work));
    EXPECT_EQ(m_host.errors(), "");

    ASSERT_TRUE(runs({"recall upload 1"}));
    EXPECT_THAT(m_host.errors(), HasSubstr("Completed upload of Multi"));

    // A developer may still follow the console.
    const test::ScopedVariable traced("QT_LOGGING_RULES", "marlo.console.debug=true");
    ASSERT_TRUE(runs(work));
    EXPECT_THAT(m_host.errors(), HasSubstr("SetCurrentDisp: "));
}

TEST_F(HostCommands, WithoutADisplayTheHostDoesNotStart)
{
    // The tests after this one in the same process need the display again.
    const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    EXPECT_FALSE(m_host.start());
    EXPECT_EQ(m_host.process().waitForExit(), 1);
    setenv("DISPLAY", display.c_str(), 1);
}

// Where the launcher is not installed, libdbus looks for it on PATH: a stand-in there tells whether a launch
// was tried.
TEST_F(HostCommands, WithoutASessionBusNoneIsLaunched)
{
    if (std::filesystem::exists("/usr/bin/dbus-launch"))
        GTEST_SKIP() << "libdbus runs the installed launcher, which a test cannot see";
    const auto mark = m_host.folder().path() / "launched";
    m_host.folder().write("bin/dbus-launch", "#!/bin/sh\ntouch '" + mark.string() + "'\nexit 1\n");
    std::filesystem::permissions(m_host.folder().path() / "bin/dbus-launch",
                                 std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const std::string path = (m_host.folder().path() / "bin").string() + ":" + std::getenv("PATH");
    const test::ScopedVariable searchPath("PATH", path.c_str());

    for (const char* address : {static_cast<const char*>(nullptr), ""}) {
        const char* form = address ? "empty" : "unset";
        const test::ScopedVariable bus(kSessionBusVariable, address);
        ASSERT_TRUE(m_host.start()) << form;
        EXPECT_EQ(m_host.ask("show"), "ok");
        EXPECT_EQ(m_host.quit(), 0);
        EXPECT_FALSE(std::filesystem::exists(mark)) << form;
        std::filesystem::remove(mark);
    }
}

// libdbus finds the user's own bus in the runtime folder without a launch, so that one stays usable.
TEST_F(HostCommands, TheUsersOwnBusIsStillFound)
{
    const auto runtime = m_host.folder().path() / "runtime";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const test::ScopedVariable runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
    const test::ScopedVariable noAddress(kSessionBusVariable, nullptr);

    const RefusingBus bus(runtime / "bus");
    ASSERT_TRUE(m_host.start());
    EXPECT_EQ(m_host.quit(), 0);
    EXPECT_GT(bus.connections(), 0);
}

} // namespace
