/*
 * Opens and ends editors in this process in six ways, while a second thread streams MIDI and moves
 * faders, and checks that the process holds no more at the end than halfway. Each round takes the
 * next way of living, with random pauses and coin tosses that vary where the editor is cut off.
 * Usage is measured only once the editor library could be unloaded, as an application that is
 * still ending would count as a leak.
 */
#include "platform/windows/messages.h"
#include "standins/host/host_window.h"
#include "standins/host/hosted_editor.h"
#include "standins/host/recall.h"
#include "standins/host/simulated_devices.h"
#include "tests/support/build_folders.h"
#include "tests/support/gui_thread.h"
#include "tests/support/process_usage.h"
#include "tests/support/wait.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <gmock/gmock.h>

#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Compared with `QAction::text` as a whole, so the ampersands and dots must match the menus. One
// is used in every sixth round: 12 rounds reach the first two, and all eight take 46.
constexpr const char* kDialogCommands[] = {
    "Set&up...",          "&Open...",    "Transmit Multi Bulk", "Receive Multi Bulk",
    "Receive Voice Bulk", "Save &As...", "&About...",           "Transmit Voice Bulk..."};

// The long form is `MARLO_LIFE_CYCLES=200 life_cycle_tests`.
int roundsWanted()
{
    // Gives 0 when the variable is unset or no number. The 12 rounds then run each of the six
    // lives once before the halfway measurement and once after it.
    const int wanted = qEnvironmentVariableIntValue("MARLO_LIFE_CYCLES");
    return wanted > 0 ? wanted : 12;
}

/// A musician who never takes the hands off the instrument and the console.
void play(const std::stop_token& stop, standin::SimulatedDevices& devices)
{
    for (int step = 0; !stop.stop_requested(); ++step) {
        const auto part = static_cast<std::uint8_t>(step % 16);
        const auto value = static_cast<std::uint8_t>(step % 128);
        devices.instrumentInput().deliver(Bytes{0xF0, 0x7D, 0x10, 0x4B, 0x37, part, 0x0E, value, 0xF7});
        devices.console().moveFader(step % surface::kFaders, step % surface::kTopPosition);
        std::this_thread::sleep_for(2ms);
    }
}

void chooseFromMenu(const QString& text)
{
    // Posted and not waited for, since triggering an action that opens a modal dialog may return
    // only when the dialog closes. The text is captured by value because the lambda can outlive
    // this call.
    postToGuiThread([text] {
        for (const QWidget* widget : QApplication::allWidgets()) {
            const QList<QAction*> actions = widget->actions();
            if (const auto found = std::ranges::find(actions, text, &QAction::text); found != actions.end())
                return (*found)->trigger();
        }
        ADD_FAILURE() << "No menu item " << qPrintable(text);
    });
}

/// An editor and the window that the host has for it.
struct Instance {
    // Declared before the editor, so that it is destroyed after it and an editor never outlives
    // its window.
    standin::HostWindow window;
    std::optional<standin::HostedEditor> editor;

    void show()
    {
        window.open(editor->preferredSize(), [](SIZE) {});
        editor->show(window.handle(), window.size());
    }
    [[nodiscard]] bool appears() const
    {
        return test::waitUntil([&] { return platform::dispatchMessages({}) && window.showsEditor(); });
    }
};

class LifeCycle : public testing::Test {
protected:
    LifeCycle()
    {
        m_devices.instrument().setRecording(false);
        m_devices.selectOnFirstStart();
    }

    void TearDown() override { EXPECT_THAT(m_devices.instrument().malformed(), testing::IsEmpty()); }

    void live(int round)
    {
        using Life = void (LifeCycle::*)(Instance&);
        constexpr Life kLives[] = {&LifeCycle::unseen,     &LifeCycle::brieflyShown,
                                   &LifeCycle::shownTwice, &LifeCycle::withDialog,
                                   &LifeCycle::withRecall, &LifeCycle::withSecondEditor};
        {
            // The inner scope ends the editor and its window before the wait for the library,
            // which could not succeed with an editor alive.
            Instance instance;
            instance.editor.emplace(m_library, m_bay);
            (this->*kLives[round % std::size(kLives)])(instance);
        }
        // Otherwise the next editor meets an application that is just ending.
        if (toss()) {
            ASSERT_TRUE(standin::waitUntilUnloadable(m_library));
        }
    }

    test::ProcessUsage usageAtRest()
    {
        EXPECT_TRUE(standin::waitUntilUnloadable(m_library));
        // The application ends after its last editor, and its connection to the display with it.
        test::ProcessUsage usage;
        EXPECT_TRUE(test::waitUntil([&] {
            // Kept outside the lambda, so that the sample which met the condition is the one
            // returned.
            usage = test::ProcessUsage::now();
            return std::ranges::count(usage.threads, "QXcbEventQueue") == 0;
        }));
        // Qt opens the desktop's tables of icons and file types at the first file dialog, and keeps them.
        std::erase_if(usage.files, [](const std::string& file) { return file.ends_with(".cache"); });
        return usage;
    }

private:
    void unseen(Instance&) { linger(20ms); }

    void brieflyShown(Instance& instance)
    {
        instance.show();
        linger(700ms);
    }

    void shownTwice(Instance& instance)
    {
        brieflyShown(instance);
        instance.editor->hide();
        linger(20ms);
        instance.show();
        EXPECT_TRUE(instance.appears());
    }

    void withDialog(Instance& instance)
    {
        instance.show();
        ASSERT_TRUE(instance.appears());
        chooseFromMenu(kDialogCommands[m_dialogs++ % std::size(kDialogCommands)]);
        EXPECT_TRUE(test::waitUntil(
            [] { return test::onGuiThread([] { return QApplication::activeModalWidget() != nullptr; }); }));
        // Nobody closes the dialog: the editor is ended with it still open.
        linger(400ms);
    }

    void withRecall(Instance& instance)
    {
        using enum standin::Recall::Direction;
        instance.show();
        // Local to this function, so it normally ends before the editor does. On the second toss
        // the editor goes first, while the recall still refers to its services.
        const standin::Recall recall(instance.editor->services(), toss() ? Upload : Download, 0);
        linger(700ms);
        if (toss())
            instance.editor.reset();
    }

    void withSecondEditor(Instance& first)
    {
        Instance second;
        first.show();
        second.editor.emplace(m_library, m_bay);
        second.show();
        linger(700ms);
        first.editor.reset();
        // The second editor must still come up after the first, which shares its library and
        // ports, has gone.
        EXPECT_TRUE(second.appears());
    }

    bool toss() { return m_random() % 2 == 0; }

    /// For a random part of the time.
    void linger(std::chrono::milliseconds longest)
    {
        // The remainder leaves out `longest` itself: 700ms gives 0 to 699. A `longest` of zero
        // would divide by zero.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(m_random() % longest.count());
        while (std::chrono::steady_clock::now() < end)
            platform::dispatchMessages(1ms);
    }

    // The fixed seed repeats the same tosses and pauses in every run, though not the same thread
    // timing. Only the test's own thread may draw from it.
    std::mt19937 m_random{1};
    std::size_t m_dialogs = 0;
    standin::PortBay m_bay;
    standin::SimulatedDevices m_devices{m_bay};
    const platform::ComponentLibrary m_library = standin::loadEditorLibrary(test::stageFolder());
    // Must stay the last member: it is then destroyed first, which stops and joins the thread
    // before the devices it plays on are gone.
    const std::jthread m_player{play, std::ref(m_devices)};
};

TEST_F(LifeCycle, EditorsComeAndGoWhileMidiStreamsInAndLeaveNothingBehind)
{
    // The first half fills the caches of Qt and of the font library.
    const int rounds = roundsWanted();
    for (int round = 0; round < rounds / 2; ++round)
        ASSERT_NO_FATAL_FAILURE(live(round));
    const test::ProcessUsage warm = usageAtRest();
    for (int round = rounds / 2; round < rounds; ++round)
        ASSERT_NO_FATAL_FAILURE(live(round));

    // One editor's memory alone is larger.
    constexpr std::size_t kCacheRoom = 1 << 20;
    // The application's last threads and allocations go a moment after its connection.
    test::ProcessUsage last;
    EXPECT_TRUE(test::waitUntil([&] {
        last = usageAtRest();
        // Threads and files get no allowance, and the heap gets 1 MiB. The whole measurement is
        // repeated until it fits, so only what stays behind fails the test.
        return last.threads.size() <= warm.threads.size() && last.files.size() <= warm.files.size()
               && last.heap <= warm.heap + kCacheRoom;
    })) << testing::PrintToString(last.threads)
        << testing::PrintToString(last.files);
    std::cout << "Halfway: " << warm << "\nAt the end: " << last << '\n';
}

} // namespace
