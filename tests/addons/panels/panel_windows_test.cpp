/*
 * Runs the staged editor in a test host and checks which panel windows its workspace shows, on
 * which page, and which knob has the focus. Set-up waits until the workspace holds a dial, because
 * requests are made through the memory object that a dial leads to. The test bodies run on the GUI
 * thread as one block, so each check sees the state its request left behind.
 */
#include "tests/support/build_folders.h"
#include "tests/support/gui_thread.h"
#include "tests/support/hosted_editor.h"
#include "tests/support/preset_offer.h"
#include "tests/support/printers.h"
#include "tests/support/wait.h"
#include "widgets/dial.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStackedWidget>

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr int kPartBlock = 0x37;
constexpr int kHighGain = 0x38;

QMdiArea* findWorkspace()
{
    // Takes the first workspace in the whole process, so two editors open at once could be
    // confused.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* const workspace = qobject_cast<QMdiArea*>(widget))
            return workspace;
    }
    return nullptr;
}

/// The staged editor in a host's window; the test makes the console's requests.
class PanelWindows : public testing::Test {
protected:
    void SetUp() override
    {
        m_editor.emplace(m_library, makeCom<TestHost>());
        m_editor->initialise();
        m_editor->activate();
        m_editor->show();
        ASSERT_TRUE(waitUntil([] {
            return onGuiThread([] { return findWorkspace() && findWorkspace()->findChild<CDial*>(); });
        }));
        ASSERT_TRUE(declinePresetOffer());
    }

    void TearDown() override
    {
        // The editor has to go first, since the library can only be unloaded once its objects are
        // released. The answer is polled because that may take a moment.
        m_editor.reset();
        EXPECT_TRUE(waitUntil([this] { return m_library.canUnloadNow() == S_OK; }));
    }

    // The rest is for the GUI thread.

    static void request(const char* signal, int first, int second, int third)
    {
        // The signal is invoked by name, as if the memory object had emitted it. On that object's
        // own thread the call is direct, so its slots there have run when this returns.
        QObject* const memory = findWorkspace()->findChild<CDial*>()->memAPI()->MAPI_qself();
        QMetaObject::invokeMethod(memory, signal, Q_ARG(int, first), Q_ARG(int, second), Q_ARG(int, third));
    }

    static QStringList shownWindows()
    {
        QStringList titles;
        for (const QMdiSubWindow* frame : findWorkspace()->subWindowList()) {
            // A closed panel can stay in the list as a hidden frame, so the list alone does not
            // tell what is open.
            if (!frame->isHidden())
                titles << frame->windowTitle();
        }
        return titles;
    }

    // currentSubWindow() still answers when the application itself is not active, where
    // activeSubWindow() may give null.
    static QMdiSubWindow* activeWindow() { return findWorkspace()->currentSubWindow(); }

    static QString activePage()
    {
        return activeWindow()->findChild<QStackedWidget*>()->currentWidget()->objectName();
    }

    static const CDial* focusedKnob()
    {
        // Null when the focus is on something other than a dial, or on nothing.
        return qobject_cast<CDial*>(findWorkspace()->window()->focusWidget());
    }

private:
    // Members are destroyed in reverse order, so the library outlives the editor whose code it
    // holds.
    const platform::ComponentLibrary m_library{stageFolder() / "libkvgenericeditor.so"};
    std::optional<HostedEditor> m_editor;
};

TEST_F(PanelWindows, TheWindowsMenuOffersEveryPanel)
{
    onGuiThread([] {
        const auto menus = findWorkspace()->window()->findChildren<QMenu*>();
        const auto windows = std::ranges::find(menus, "&Windows", &QMenu::title);
        ASSERT_NE(windows, menus.end());
        QStringList texts;
        const QMenu* parts = nullptr;
        for (const QAction* action : (*windows)->actions()) {
            texts << action->text();
            // Keeps the last submenu met, which has to be the one with the 16 parts.
            parts = action->menu() ? action->menu() : parts;
        }
        EXPECT_THAT(texts, testing::IsSupersetOf({"Part Mixer", "Common Detail", "Part Detail "}));
        ASSERT_NE(parts, nullptr);
        ASSERT_EQ(parts->actions().size(), 16);
        parts->actions().last()->trigger();
        EXPECT_THAT(shownWindows(), UnorderedElementsAre("Part Mixer", "Part Detail 16"));
    });
}

TEST_F(PanelWindows, TheConsoleOpensWindowsOnTheirPages)
{
    onGuiThread([] {
        EXPECT_THAT(shownWindows(), ElementsAre("Part Mixer"));
        QMdiSubWindow* const mixer = activeWindow();

        // The numbers act as window to open, page, and window to close. 5, 2, -1 shows part 5 on
        // its pitch page and closes nothing; 7, 0, 5 opens part 7 and takes part 5 away. A page of
        // -1 keeps the page the window had.
        request("openGuiWindow", 5, 2, -1);
        const QMdiSubWindow* const fifth = activeWindow();
        EXPECT_EQ(fifth->windowTitle(), "Part Detail 5");
        EXPECT_EQ(activePage(), "PitchPage");

        request("openGuiWindow", 7, 0, 5);
        EXPECT_THAT(shownWindows(), UnorderedElementsAre("Part Mixer", "Part Detail 7"));

        request("openGuiWindow", 17, 3, 0);
        EXPECT_EQ(activePage(), "MEQPage");

        request("openGuiWindow", 0, 0, 17);
        EXPECT_EQ(activeWindow(), mixer);

        // A closed mixer still hears the console, and a closed window comes back as it was.
        mixer->close();
        request("openGuiWindow", 5, -1, -1);
        EXPECT_EQ(activeWindow(), fifth);
        EXPECT_EQ(activePage(), "PitchPage");
    });
}

TEST_F(PanelWindows, AFocusRequestReachesTheKnobInTheActivePanelOnly)
{
    onGuiThread([] {
        request("remoteControlFocus", kPartBlock, 2, kHighGain);
        ASSERT_NE(focusedKnob(), nullptr);
        EXPECT_EQ(focusedKnob()->objectName(), "ChEqHi");
        EXPECT_EQ(focusedKnob()->c, 2);

        request("openGuiWindow", 5, 5, -1);
        // The part number counts from 0 here but from 1 in openGuiWindow, so 4 means the part 5
        // window opened just above.
        request("remoteControlFocus", kPartBlock, 4, kHighGain);
        const CDial* const knob = focusedKnob();
        ASSERT_NE(knob, nullptr);
        EXPECT_TRUE(activeWindow()->isAncestorOf(knob));
        EXPECT_EQ(knob->namedAddress(), "FEkMixPart/kPartEQHiGain");

        // This asks for part 6 while part 5's panel is active, so the focus has to stay on the
        // earlier knob.
        request("remoteControlFocus", kPartBlock, 5, kHighGain - 1);
        EXPECT_EQ(focusedKnob(), knob);
    });
}

} // namespace
} // namespace test
