#include "include/prefs_query.h"
#include "tests/support/build_folders.h"
#include "tests/support/printers.h"
#include "tests/system/desk.h"
#include "tests/system/earlier_project.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace {

using test::Desk;
using test::xdotool;

/// The document's name and its modified mark in the toolbar.
constexpr QRect kDocumentTitle{170, 26, 400, 20};

/// What the window manager of the tests draws around a window.
constexpr QMargins kFrame{1, 20, 1, 5};

constexpr const char* kSaveAs = "Choose a filename to save under";
constexpr const char* kSaveChanges = "Save Quillon Information";
constexpr const char* kVolume = "37 02 0E";

/// Longer than `show` waits for the window.
constexpr std::chrono::seconds kShowAnswer{10};

struct Ending {
    std::string_view name;
    std::function<void(Desk&)> end;
};

const Ending kEndings[] = {
    {"quit", [](Desk& desk) { desk.host().process().writeLine("quit"); }},
    {"SIGTERM", [](Desk& desk) { desk.host().process().signal(SIGTERM); }},
    {"closing the window", [](Desk& desk) { desk.screen().closeWindow(Desk::kHostTitle); }},
};

class Workspace : public testing::Test, protected Desk {
protected:
    void startAndDeclinePresets(const std::vector<std::string>& arguments = {})
    {
        start(arguments);
        declinePresets();
    }

    void end(const Ending& ending)
    {
        ending.end(*this);
        if (ending.name == "quit") {
            EXPECT_EQ(host().process().readLine(), "ok");
        }
        EXPECT_EQ(host().process().waitForExit(), 0) << ending.name;
    }

    /// Saves the multi as the document, then edits it. Returns the toolbar's title with the name and the
    /// mark.
    Bytes saveAsAndEdit(const std::filesystem::path& document, const std::string& volume)
    {
        const Bytes before = look(kDocumentTitle);
        choose(kFileMenu, "a");
        nameFile(kSaveAs, document);
        await("the document", [&] { return exists(document); });
        await("the name", [&] { return look(kDocumentTitle) != before; });
        const Bytes named = look(kDocumentTitle);

        EXPECT_EQ(host().ask("instrument set " + std::string(kVolume) + ' ' + volume), "ok");
        EXPECT_EQ(host().ask("recall download 1"), "ok Completed download of Multi");
        // The mark follows the answer.
        await("the mark", [&] { return look(kDocumentTitle) != named; });
        return look(kDocumentTitle);
    }

    QRect window() const { return screen().window(kHostTitle).value(); }

    void awaitWindow(const QRect& place)
    {
        await("the window at its place", [&] { return screen().window(kHostTitle) == place; });
    }

    void toggleMaximized() const { screen().toggleMaximized(kHostTitle); }

    /// A file that does not exist yet, so that the file dialog asks nothing more.
    std::filesystem::path newDocument()
    {
        return host().folder().path() / ("a" + std::to_string(++m_documents) + ".kpx");
    }

private:
    int m_documents = 0;
};

// With the own project and with one named, as the musician left it: Save As, then an edit.
TEST_F(Workspace, TheDocumentsNameAndMarkComeBackAndNewStillAsksHoweverTheHostEnded)
{
    const std::vector<std::string> withProject = {"--project", host().folder().path() / "song"};
    std::string volume = "10";
    for (const Ending& ending : kEndings) {
        const auto arguments = ending.name == kEndings[1].name ? withProject : std::vector<std::string>{};
        startAndDeclinePresets(arguments);
        const Bytes untitled = look(kDocumentTitle);
        ++volume[0];
        const auto document = newDocument();
        const Bytes marked = saveAsAndEdit(document, volume);
        end(ending);

        startAndDeclinePresets(arguments);
        await("the name and the mark again", [&] { return look(kDocumentTitle) == marked; });

        // The save that the question offers makes a document that has gone anew.
        std::filesystem::remove(document);
        choose(kFileMenu, "n");
        awaitFocus(kSaveChanges);
        xdotool("key Return");
        await("the document made anew", [&] { return exists(document); });
        await("the new document", [&] { return look(kDocumentTitle) == untitled; });
        EXPECT_EQ(host().ask("recall upload 1"), "ok Completed upload of Multi");
        EXPECT_NE(host().ask("instrument get " + std::string(kVolume)), "ok " + volume) << ending.name;
        ASSERT_EQ(host().quit(), 0);
    }
}

TEST_F(Workspace, TheWindowComesBackAtItsSizePlaceAndMaximizedHoweverTheHostEnded)
{
    startAndDeclinePresets();
    screen().resizeWindow(kHostTitle, {1200, 850});
    // The window manager puts the frame's corner there.
    screen().moveWindow(kHostTitle, {40, 60});
    const QRect normal(QPoint(40 + kFrame.left(), 60 + kFrame.top()), QSize(1200, 850));
    awaitWindow(normal);
    end(kEndings[0]);

    startAndDeclinePresets();
    awaitWindow(normal);
    toggleMaximized();
    await("the maximized window", [&] { return window().width() > normal.width(); });
    const QRect maximized = window();
    end(kEndings[1]);

    startAndDeclinePresets();
    awaitWindow(maximized);
    toggleMaximized();
    awaitWindow(normal);
    end(kEndings[2]);

    startAndDeclinePresets();
    awaitWindow(normal);
}

TEST_F(Workspace, AWindowLeftOnALargerScreenIsMovedAndShrunkIntoThisOne)
{
    // Where the host kept it, in a line of the form that it writes.
    std::ofstream(test::keptWindowFile()) << "300 200 1900 1300 1 1 20 5 0\n";

    startAndDeclinePresets();
    const QRect screenArea(0, 0, 1400, 1000);
    EXPECT_TRUE(screenArea.contains(window().marginsAdded(kFrame))) << testing::PrintToString(window());
    EXPECT_GT(window().width(), 1300);
    EXPECT_GT(window().height(), 900);
}

TEST_F(Workspace, AKeptFrameThatNoWindowManagerDrawsOpensTheWindowAsAtAFirstStart)
{
    startAndDeclinePresets();
    const QSize first = window().size();
    end(kEndings[0]);

    std::ofstream(test::keptWindowFile()) << "300 200 1000 700 1 1 20 5000 0\n";
    startAndDeclinePresets();
    EXPECT_EQ(window().size(), first);
    const QSize resized = first + QSize(100, 50);
    screen().resizeWindow(kHostTitle, resized);
    await("the window resized", [&] { return window().size() == resized; });
    end(kEndings[0]);

    // What that ending kept is sound.
    startAndDeclinePresets();
    EXPECT_EQ(window().size(), resized);
}

// The answer comes within the limit of `show`, so that a show that is never answered fails the test at once.
TEST_F(Workspace, ShowBringsBackAWindowIconifiedOrOnAnotherDesktopAndAnswers)
{
    const struct {
        std::string_view name;
        std::function<void(const test::Screen&)> takeAway;
    } cases[] = {
        {"iconified", [](const test::Screen& screen) { screen.iconify(kHostTitle); }},
        {"on another desktop", [](const test::Screen& screen) { screen.sendToDesktop(kHostTitle, 1); }},
    };
    startAndDeclinePresets();
    for (const auto& [name, takeAway] : cases) {
        takeAway(screen());
        await("the window " + std::string(name), [this] { return !screen().window(kHostTitle); });

        host().process().writeLine("show");
        ASSERT_EQ(host().process().readLine(kShowAnswer), "ok") << name;
        EXPECT_TRUE(screen().window(kHostTitle)) << name;
    }
    EXPECT_EQ(host().ask("save"), "ok");
}

/// The processor time that the process has used so far, its own and the system's for it.
std::chrono::milliseconds processorTime(pid_t process)
{
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // After the name, which may hold blanks: the state and ten more fields, then the two times in ticks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string skipped;
    for (int field = 0; field < 11; ++field)
        fields >> skipped;
    long user = 0;
    long system = 0;
    fields >> user >> system;
    return std::chrono::milliseconds((user + system) * 1000 / sysconf(_SC_CLK_TCK));
}

// A window manager that gives no window back: `show` fails in time, its wait leaves the processor to others,
// and an ending while it waits is not taken for success.
TEST(Show, ThatCannotSucceedWaitsIdleAndAnEndingMeanwhileIsNoSuccess)
{
    const test::Screen screen;
    test::StagedHost host;
    ASSERT_TRUE(host.start());
    const test::DeafWindowManager manager;
    screen.unmapWindow(Desk::kHostTitle);

    const auto startedAt = std::chrono::steady_clock::now();
    const std::chrono::milliseconds usedBefore = processorTime(host.process().id());
    host.process().writeLine("show");
    EXPECT_EQ(host.process().readLine(kShowAnswer), "error the window did not show the editor within 5 s");
    const auto waited = std::chrono::steady_clock::now() - startedAt;
    const std::chrono::milliseconds used = processorTime(host.process().id()) - usedBefore;
    EXPECT_LT(used, waited / 5) << used.count() << " ms of the processor in "
                                << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()
                                << " ms";
    ASSERT_TRUE(manager.awaitMapRequest(Desk::kHostTitle));

    host.process().writeLine("show");
    ASSERT_TRUE(manager.awaitMapRequest(Desk::kHostTitle));
    host.process().signal(SIGTERM);
    EXPECT_EQ(host.process().readLine(kShowAnswer),
              "error the host ended before the window showed the editor");
    EXPECT_EQ(host.process().waitForExit(), 0);
}

// An editor that did not know the document's entries wrote no such preferences.
TEST_F(Workspace, AProjectOfTheEarlierFormOpensUntitledAndUnmodified)
{
    const std::vector<std::string> withProject = {"--project", host().folder().path() / "song"};
    startAndDeclinePresets(withProject);
    const Bytes untitled = look(kDocumentTitle);
    saveAsAndEdit(newDocument(), "2A");
    ASSERT_EQ(host().quit(), 0);

    const std::string project = host().folder().read("song");
    const Bytes earlier = test::withoutPreferences(
        {project.begin(), project.end()},
        {Preference::DocumentName, Preference::DocumentModified, Preference::DocumentImages});
    ASSERT_LT(earlier.size(), project.size());
    host().folder().write("song", {reinterpret_cast<const char*>(earlier.data()), earlier.size()});

    startAndDeclinePresets(withProject);
    await("an untitled document", [&] { return look(kDocumentTitle) == untitled; });
    ASSERT_EQ(host().ask("instrument set " + std::string(kVolume) + " 00"), "ok");
    EXPECT_EQ(host().ask("recall upload 1"), "ok Completed upload of Multi");
    EXPECT_EQ(host().ask("instrument get " + std::string(kVolume)), "ok 2A");
}

} // namespace
