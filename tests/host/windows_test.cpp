/*
 * Tests the windows of an add-on inside an embedded editor: their menu items, frames, placement,
 * flags and closing, and the warning near a resource quota. SetUp starts and shows the editor; the
 * tests then hand widget work to onGuiThread and compare what find, windows and openIndexes
 * report. openIndexes gives the open indexes as a string of digits, so "133" means index 1 and two
 * windows of index 3. Effects that may come later are awaited with waitUntil.
 */
#include "appserver/foreign_window_wrapper.h"
#include "platform/windows/gui_resources.h"
#include "platform/windows/native_window.h"
#include "tests/host/editor_fixture.h"
#include "tests/support/dialog_answers.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTest>

#include <thread>

namespace test {
namespace {

using enum PanelsAddOn::Index;

// Calls itself for a submenu and puts the result in parentheses after the item's text; a separator
// becomes a hyphen. A menu holding New and a submenu More with Dialog gives "New,More(Dialog)".
std::string describe(const QWidget& menu)
{
    std::string text;
    for (const QAction* action : menu.actions()) {
        text += text.empty() ? "" : ",";
        text += action->isSeparator() ? "-" : action->text().toStdString();
        if (action->menu())
            text += '(' + describe(*action->menu()) + ')';
    }
    return text;
}

class Windows : public EditorFixture {
protected:
    // Index 1, the mixer, is already open when a test body begins, which is why it turns up in
    // most expected strings.
    void SetUp() override
    {
        start();
        show();
    }

    // Relies on Windows being the last menu of the bar; a menu added after it would redirect
    // item() as well.
    QMenu& windowsMenu() const { return *mainWindow().menuBar()->actions().last()->menu(); }

    // Precondition: the menu has an action with exactly this text, separators and case included.
    // The local list holds only pointers, so the returned reference does not depend on it.
    QAction& item(const QString& text) const
    {
        const QList<QAction*> actions = windowsMenu().actions();
        return **std::ranges::find(actions, text, &QAction::text);
    }
};

TEST_F(Windows, TheEditorIsEmbeddedWithItsMenusInOrderEachTime)
{
    // The second pass follows a deactivate and a new show, so menus added twice or a native window
    // left behind would be noticed.
    for (int stay = 0; stay < 2; ++stay) {
        const auto inside = platform::childWindows(m_editor->window());
        ASSERT_EQ(inside.size(), 1U);
        EXPECT_TRUE(platform::isWindowVisible(inside[0]));
        EXPECT_EQ(onGuiThread([this] { return describe(*mainWindow().menuBar()); }),
                  "&File(New,More(Dialog)),&Windows(Close,Close All,-,Mixer,-,Notes,Detail)");
        EXPECT_EQ(openIndexes(), "1");
        m_editor->deactivate();
        show();
    }
}

// A frame draws its title bar's buttons itself, and the rest in the style that the application was given.
TEST_F(Windows, AFrameFollowsTheStyleOfTheApplication)
{
    onGuiThread([this] {
        const QString before = QApplication::style()->name();
        // Set before Notes is opened, so that its frame is created under the new style.
        QApplication::setStyle("Windows");
        const auto* const style = qobject_cast<const QProxyStyle*>(open(Notes)->parentWidget()->style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->baseStyle()->name().toLower(), "windows");
        // The style belongs to the whole application and would otherwise carry over into later
        // tests.
        QApplication::setStyle(before);
    });
}

TEST_F(Windows, ControlWHidesAKeptWindowAndItsItemBringsItBackInPlace)
{
    QWidget* const mixer = onGuiThread([this] {
        // Shown without a window, the menu disables its first items.
        services().CS_closeWindow(nullptr);
        windowsMenu().popup({});
        EXPECT_FALSE(item("Close").isEnabled());
        windowsMenu().hide();

        // The explicit geometry is part of what windows() has to report unchanged after the window
        // was hidden and shown again.
        open(Mixer)->parentWidget()->setGeometry(70, 80, 300, 200);
        static_cast<CForeignWindowWrapper&>(mainWindow()).takeFocus();
        return find(Mixer);
    });
    const auto before = windows();
    // The window may become active some time after takeFocus, and the shortcut needs an active
    // window.
    ASSERT_TRUE(waitUntil([this] { return onGuiThread([this] { return mainWindow().isActiveWindow(); }); }));

    onGuiThread([this] { QTest::keyClick(mainWindow().windowHandle(), Qt::Key_W, Qt::ControlModifier); });
    EXPECT_EQ(openIndexes(), "");
    onGuiThread([this] { item("Mixer").trigger(); });
    EXPECT_EQ(windows(), before);
    // The same pointer shows that the widget was kept while openIndexes was empty, not built
    // again.
    EXPECT_EQ(onGuiThread([this] { return find(Mixer); }), mixer);
}

// A stored layout keeps its places however small the view, but a window that the user asks to see must be
// seen.
TEST_F(Windows, AKeptWindowAskedForAgainComesBackWhollyInAViewThatNarrowedMeanwhile)
{
    const std::function<void()> ways[] = {
        [this] { item("Mixer").trigger(); },
        [this] { open(Mixer); },
    };
    for (const auto& ask : ways) {
        onGuiThread([this] {
            // Repeated in both rounds, because bringing the window back may have moved it. The
            // frame covers x 600 to 749, towards the right edge that narrow() pulls in.
            open(Mixer)->parentWidget()->setGeometry(600, 80, 150, 100);
            services().CS_closeWindow(find(Mixer));
        });
        narrow();
        onGuiThread(ask);
        const QRect view = onGuiThread([this] { return workspace().viewport()->rect(); });
        ASSERT_EQ(windows().size(), 1U);
        EXPECT_TRUE(view.contains(windows().front().frame)) << windows().front();
        // The window has to be moved into the view, not shrunk to fit it.
        EXPECT_EQ(windows().front().frame.size(), QSize(150, 100));
    }
}

TEST_F(Windows, AWindowThatWasClosedInAnyWayIsNeverReusedAndLeavesNoFrame)
{
    const std::function<void(QWidget*)> ways[] = {
        [this](QWidget* window) { services().CS_closeWindow(window); },
        [](QWidget* window) { window->parentWidget()->close(); },
        [](QWidget* window) { window->close(); },
        [](QWidget* window) { delete window; },
    };
    for (const auto& close : ways) {
        onGuiThread([&] {
            QWidget* const window = open(Detail);
            // Detail has a single window: opening it again returns the one that is there, unlike
            // Notes.
            EXPECT_EQ(open(Detail), window);
            close(window);
            // The window must be unknown at once, within the same call on the GUI thread; its
            // extension may go later, hence the wait below.
            EXPECT_EQ(find(Detail), nullptr);
        });
        EXPECT_TRUE(
            waitUntil([this] { return onGuiThread([this] { return m_addOn->liveExtensions; }) == 1; }));
        EXPECT_EQ(openIndexes(), "1");
    }
}

TEST_F(Windows, TheFlagsOfARecordDecideHowItOpens)
{
    onGuiThread([this] {
        // New runs a command and has no window, so open returns null both times while the counter
        // reaches 2.
        EXPECT_EQ(open(New), nullptr);
        EXPECT_EQ(open(New), nullptr);
        EXPECT_EQ(m_addOn->commandsRun, 2);

        QWidget* const notes = open(Notes);
        EXPECT_NE(open(Notes), notes);
        // Both notes windows are open, but the lookup by index keeps returning the first.
        EXPECT_EQ(find(Notes), notes);
        EXPECT_EQ(notes->size(), QSize(200, 150));
        // The toolbar sits directly in the main window without a frame, and is absent from the
        // "133" below.
        EXPECT_EQ(open(Toolbar)->parentWidget(), &mainWindow());
    });
    EXPECT_EQ(openIndexes(), "133");
    // Opening Solo, index 6, turns "133" into "36": the mixer and the first notes window go, the
    // second notes window stays.
    onGuiThread([this] { open(Solo); });
    EXPECT_EQ(openIndexes(), "36") << "The second notes window holds no key";
}

TEST_F(Windows, AReparentedWindowLeavesItsFrameAndKeepsItsFlags)
{
    onGuiThread([this] {
        QWidget* const notes = open(Notes);
        const QPoint place(5, 6);
        EXPECT_EQ(services().CS_reparentWindow(notes, nullptr, &place, true), S_OK);
        EXPECT_TRUE(notes->isWindow());
        EXPECT_EQ(notes->pos(), place);

        // QWidget::setParent with just a parent resets the window flags, so the checks below hold
        // only if the service carries them over.
        notes->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
        EXPECT_EQ(services().CS_reparentWindow(notes, &mainWindow(), &place, true), S_OK);
        EXPECT_EQ(notes->parentWidget(), &mainWindow());
        EXPECT_EQ(notes->windowType(), Qt::Tool);
        EXPECT_TRUE(notes->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(find(Notes), notes);
        EXPECT_EQ(services().CS_reparentWindow(nullptr, nullptr, nullptr, false), E_FAIL);
    });
    // The notes window is still found by its index, but without a frame it no longer counts as
    // open here.
    EXPECT_EQ(openIndexes(), "1");
}

TEST_F(Windows, AWindowWiderThanTheWorkspaceOpensAtItsLeftAndTheScrollBarsReachAllOfIt)
{
    narrow();
    const QRect view = onGuiThread([this] { return workspace().viewport()->rect(); });
    // Twice the width of the view, so the window cannot fit; this must be set before the windows
    // are opened.
    m_addOn->leastSize = {view.width() * 2, 100};
    const auto frameOf = [this](int index) { return find(index)->parentWidget()->geometry(); };
    onGuiThread([&] {
        for (const int index : {Notes, Detail}) {
            open(index);
            EXPECT_EQ(frameOf(index).left(), 0) << index;
            EXPECT_TRUE(frameOf(index).top() >= 0 && frameOf(index).bottom() <= view.bottom()) << index;
        }
        // Detail is closed so that it can be opened afresh while the workspace is hidden.
        services().CS_closeWindow(find(Detail));
    });

    // A hidden workspace places its windows only when it is shown.
    EXPECT_EQ(m_editor->page().Show(SW_HIDE), S_OK);
    onGuiThread([this] { open(Detail); });
    EXPECT_EQ(m_editor->page().Show(SW_SHOW), S_OK);
    EXPECT_TRUE(waitUntil([&] { return onGuiThread([&] { return frameOf(Detail).left() == 0; }); }));

    onGuiThread([this] {
        // childrenRect is in viewport coordinates and shifts with scrolling. At the minimum
        // nothing may start left of the view and at the maximum nothing may end right of it, so
        // together the two ends reach the full width.
        const auto contents = [this] { return workspace().viewport()->childrenRect(); };
        QScrollBar& across = *workspace().horizontalScrollBar();
        across.setValue(across.minimum());
        EXPECT_GE(contents().left(), 0);
        across.setValue(across.maximum());
        EXPECT_LE(contents().right(), workspace().viewport()->rect().right());
    });
}

TEST_F(Windows, NearAQuotaAWarningIsShownWithoutHoldingUpMidi)
{
    DialogAnswers answers;
    answers.answer([this](QDialog& box) {
        // Runs while the warning is up. The lock is tried from a second thread, because S_OK there
        // shows that the GUI thread does not hold it; the join settles the result before the box
        // is dismissed.
        std::jthread([this] {
            ASSERT_EQ(memory().MAPI_tryLock(), S_OK);
            memory().MAPI_lock(false);
        }).join();
        box.reject();
    });
    // The limit for GDI objects is inclusive: 2500 in use refuses the window and warns, whereas
    // 2499, together with 3999 user objects, still lets it open.
    platform::setGuiResourcesInUse({.gdiObjects = 2500});
    EXPECT_EQ(onGuiThread([this] { return open(Detail); }), nullptr);
    EXPECT_EQ(answers.shown().at(0).caption, "Extension 2");

    platform::setGuiResourcesInUse({.gdiObjects = 2499, .userObjects = 3999});
    EXPECT_NE(onGuiThread([this] { return open(Detail); }), nullptr);
}

TEST_F(Windows, AnEditorThatClosedItselfComesBackWithItsWindows)
{
    onGuiThread([this] {
        open(Detail);
        services().CS_closeEditor();
    });
    EXPECT_TRUE(waitUntil([this] { return platform::childWindows(m_editor->window()).empty(); }));
    // The page is activated again without a deactivate in between, since the editor closed from
    // its own side.
    m_editor->page().Activate(m_editor->window(), &HostedEditor::kWindowArea, false);
    show();
    EXPECT_EQ(openIndexes(), "12");
}

} // namespace
} // namespace test
