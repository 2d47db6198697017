// The staged editor in the stand-in host, from its first start.

#include "include/client_services.h"
#include "include/editor_settings.h"
#include "include/mem_api.h"
#include "standins/host/host_window.h"
#include "standins/host/hosted_editor.h"
#include "standins/host/simulated_devices.h"
#include "tests/addons/dialogs/widget_access.h"
#include "tests/support/build_folders.h"
#include "tests/support/gui_thread.h"
#include "tests/support/printers.h"
#include "tests/support/scoped_module_folder.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wait.h"
#include "widgets/dial.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>

#include <gmock/gmock.h>

namespace test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// The name under which the simulated instrument's ports appear in Setup's lists.
constexpr const char* kInstrument = "Simulated Marlo";

/// [GUI thread]
QMainWindow* mainWindow()
{
    // The host knows the editor by a native handle only, so its Qt window is searched for among
    // the application's widgets. Null until the editor has made it.
    for (QWidget* const widget : QApplication::allWidgets()) {
        if (auto* const window = qobject_cast<QMainWindow*>(widget))
            return window;
    }
    return nullptr;
}

class HostedDialogs : public testing::Test {
protected:
    HostedDialogs()
    {
        // The presets are kept beside the definition files, so the editor works on a copy.
        copyDefinitionsTo(m_copy.path());
        // It loads every library that it finds there, and this process has the others already.
        for (const auto& file : std::filesystem::directory_iterator(stageFolder())) {
            if (file.path().string().ends_with("addon.so"))
                std::filesystem::copy(file, m_copy.path());
        }
        // Set only when the copy is complete, because the editor looks for its files in this
        // folder as it starts.
        m_moduleFolder.emplace(m_copy.path());
    }

    void TearDown() override
    {
        // The editor is stopped first so that the check also covers what it sends while closing. A
        // test may have called stop() itself; resetting the empty members again does nothing.
        stop();
        EXPECT_THAT(devices.instrument().malformed(), testing::IsEmpty());
    }

    void start()
    {
        // The editor comes first because the window takes its size from it. stop() goes the other
        // way round: the editor must leave the window before the window is destroyed.
        m_editor.emplace(m_library, bay);
        m_window.emplace();
        m_window->open(m_editor->preferredSize(), [](SIZE) {});
        m_editor->show(m_window->handle(), m_window->size());
        // The tests reach the memory API through a dial, so the start counts as finished once one
        // exists.
        ASSERT_TRUE(holds([] { return mainWindow() && mainWindow()->findChild<CDial*>(); }));
    }

    void stop()
    {
        m_editor.reset();
        m_window.reset();
        EXPECT_TRUE(standin::waitUntilUnloadable(m_library));
    }

    /// The condition runs on the GUI thread.
    template <class Condition>
    [[nodiscard]] static bool holds(Condition condition, std::chrono::milliseconds limit = kDeadline)
    {
        return waitUntil([&] { return onGuiThread(condition); }, limit);
    }

    /// Waits for the dialog to be in front, and acts in it on the GUI thread.
    static void in(const char* name, const std::function<void(QWidget&)>& user)
    {
        // A failed assertion leaves only this helper: `user` is then not run, but the test itself
        // goes on.
        ASSERT_TRUE(holds([name] { return front() && front()->objectName() == name; })) << name;
        onGuiThread([&] { user(*front()); });
    }

    static QWidget* front() { return QApplication::activeModalWidget(); }

    /// Does not wait for the dialog that the button runs.
    static void openSetup()
    {
        // With a modal dialog in front the main window takes no input, so the dialog's own Setup
        // button is clicked instead.
        postToGuiThread([] { click(front() ? *front() : *mainWindow(), "SetupButton"); });
    }

    static void chooseInstrument(QWidget& setup)
    {
        pick(setup, "MIDIInComboBox", kInstrument);
        pick(setup, "MIDIOutComboBox", kInstrument);
    }

    /// What the instrument gets when the master volume is set.
    Bytes sentForAnEdit(int volume)
    {
        // Waits until the dialogs are destroyed, not just hidden, so that their late messages are
        // not taken for the edit's.
        EXPECT_TRUE(holds([] { return !front() && !mainWindow()->findChild<QDialog*>(); }));
        devices.instrument().forgetReceived();
        onGuiThread(
            [volume] { mainWindow()->findChild<CDial*>()->memAPI()->MAPI_setValue(0, 0, 0, volume, 0, 1); });
        EXPECT_TRUE(waitUntil([&] { return !devices.instrument().received().empty(); }));
        const auto received = devices.instrument().received();
        // The newest message is the edit's. If none came in time, the result is empty and the
        // caller's comparison fails.
        return received.empty() ? Bytes() : received.back();
    }

    // Declared before the editor and so destroyed after it, which keeps the ports and the
    // instrument alive while the editor closes.
    standin::PortBay bay;
    standin::SimulatedDevices devices{bay};

private:
    // Each test is the user's first start: the presets that a test before received stay in the user's
    // folders.
    const TemporaryFolder m_user;
    const ScopedVariable m_ownConfig{"XDG_CONFIG_HOME", m_user.path().c_str()};
    const ScopedVariable m_ownData{"XDG_DATA_HOME", m_user.path().c_str()};
    const TemporaryFolder m_copy;
    // Optional because the constructor's body has to fill the copy before the editor is pointed at
    // it.
    std::optional<ScopedModuleFolder> m_moduleFolder;
    const platform::ComponentLibrary m_library{stageFolder() / "libkvgenericeditor.so"};
    std::optional<standin::HostWindow> m_window;
    std::optional<standin::HostedEditor> m_editor;
};

TEST_F(HostedDialogs, AFirstStartLeadsThroughSetupToThePresetsAndTheSecondDoesNot)
{
    start();
    in("PresetReceiveDialog", [](QWidget&) {
        QStringList menus;
        for (const QAction* const menu : mainWindow()->menuBar()->actions()) {
            QStringList items;
            // Trimming drops the blank left by an item without a shortcut. An item with neither
            // text nor shortcut becomes an empty part, as in "F1||&About...".
            for (const QAction* const item : menu->menu()->actions())
                items.append((item->text() + ' ' + item->shortcut().toString()).trimmed());
            menus.append(menu->text() + ": " + items.join('|'));
        }
        EXPECT_THAT(
            menus,
            ElementsAre("&File: &New Ctrl+N|&Open... Ctrl+O|&Import Voice... Ctrl+I|&Save Ctrl+S|Save &As...",
                        "&Setup: Set&up...|Transmit Multi Bulk Ctrl+T|Receive Multi Bulk Ctrl+R|"
                        "Transmit Voice Bulk...|Receive Voice Bulk",
                        testing::_, "&Help: &Manual... F1||&About..."));
        EXPECT_EQ(child<QLabel>(*mainWindow(), "DocumentNameLabel").text(), "Untitled");
    });
    // Setup opens on top of the preset dialog, which is still running and comes to the front again
    // when Setup has gone.
    openSetup();
    in("SetupDialog", [](QWidget& setup) {
        chooseInstrument(setup);
        click(setup, "OKButton");
    });
    ASSERT_TRUE(holds([] { return !mainWindow()->findChild<QDialog*>("SetupDialog"); }));
    in("PresetReceiveDialog", [](QWidget& dialog) { click(dialog, "StartButton"); });
    // The dialog has to stay open when the transfer is complete, since the bar is read from the
    // dialog in front.
    EXPECT_TRUE(holds([] { return front()->findChild<QProgressBar*>()->value() == 100; }, 4 * kDeadline));
    stop();

    // The same user folders are used again, so the editor finds its settings and presets. The wait
    // is meant to last the full second without a dialog.
    start();
    EXPECT_FALSE(holds([] { return front() != nullptr; }, 1s));
}

TEST_F(HostedDialogs, SetupBindsTheChosenPortThoughOthersComeAndGoAndCancelKeepsIt)
{
    // These 64 ports are there while the user chooses and are gone before OK, so the instrument's
    // row in the list changes. A port remembered by its row would be the wrong one.
    std::vector<std::shared_ptr<standin::MidiPort>> others(64);
    for (int number = 0; auto& port : others)
        port = std::make_shared<standin::InProcessPort>(std::to_string(number++), [](ByteView) {});
    for (const auto& port : others)
        bay.plug(port);
    devices.instrument().setDeviceNumber(5);

    start();
    in("PresetReceiveDialog", [](QWidget& dialog) { click(dialog, "CloseButton"); });
    openSetup();
    in("SetupDialog", [](QWidget& setup) {
        chooseInstrument(setup);
        EXPECT_GT(child<QComboBox>(setup, "MIDIOutComboBox").currentIndex(), 1) << "its place must change";
        pick(setup, "DeviceNoComboBox", "6");
        pick(setup, "DumpIntervalComboBox", "30 ms");
        pick(setup, "DialMovementComboBox", "Up/Down or Left/Right");
    });
    for (const auto& port : others)
        bay.unplug(port->id());
    bay.plug(std::make_shared<standin::InProcessPort>("Late", [](ByteView) {}));
    in("SetupDialog", [](QWidget& setup) {
        // The port list is renewed while Setup is still open, so OK has to bind the chosen port
        // from the changed list.
        mainWindow()->findChild<CDial*>()->memAPI()->MAPI_cs()->CS_refreshPorts();
        click(setup, "OKButton");
    });
    // "6" in the list is device number 5, which makes the third byte 0x10 + 5 = 0x15. The last
    // byte before 0xF7 is the volume.
    EXPECT_THAT(sentForAnEdit(11), ElementsAre(0xF0, 0x7D, 0x15, 0x4B, 0, 0, 0, 11, 0xF7));

    openSetup();
    in("SetupDialog", [](QWidget& setup) {
        EXPECT_EQ(picked(setup, "MIDIOutComboBox"), kInstrument);
        pick(setup, "MIDIOutComboBox", "Late");
        pick(setup, "DeviceNoComboBox", "2");
        click(setup, "CancelButton");
    });
    // Had Cancel let "Late" through, nothing would reach the instrument; had it let device "2"
    // through, the third byte would be 0x11.
    EXPECT_THAT(sentForAnEdit(12), ElementsAre(0xF0, 0x7D, 0x15, 0x4B, 0, 0, 0, 12, 0xF7));
    onGuiThread([] {
        const EditorSettings stored;
        EXPECT_EQ(stored.value(settings::kDeviceNumber).toInt(), 5);
        EXPECT_EQ(stored.value(settings::kTransmitInterval).toInt(), 30);
        EXPECT_EQ(stored.value(settings::kVerticalDials).toInt(), 1);
    });
}

TEST_F(HostedDialogs, ClosingTheEditorWaitsForAReceiveThatNobodyAnswers)
{
    start();
    in("PresetReceiveDialog", [](QWidget& dialog) { click(dialog, "CloseButton"); });
    // Taken before the click, so the measured time covers the whole receive. No port was ever
    // chosen in these fresh settings, so no answer can cut it short.
    const auto began = std::chrono::steady_clock::now();
    postToGuiThread([] { click(*mainWindow(), "ReceiveButton"); });
    // Does nothing in the dialog; it only makes sure that the receive is under way before the
    // editor is closed.
    in("ReceivingDialog", [](QWidget&) {});
    stop();
    EXPECT_GE(std::chrono::steady_clock::now() - began, 7900ms);
}

} // namespace
} // namespace test
