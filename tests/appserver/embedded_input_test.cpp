/*
 * Embeds a wrapper in a host window and drives it with real pointer and key input, to see where
 * keys, menus and focus go. The test thread plays the host while Qt runs on the GUI thread. Waits
 * therefore go through dispatchUntil(), which keeps the host's messages moving while a condition
 * is polled.
 */
#include "tests/appserver/wrapper_fixture.h"
#include "tests/support/desktop.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include <string>

namespace {

using namespace platform;
using test::onGuiThread;
using test::xdotool;
using testing::ElementsAre;
using testing::Pair;

constexpr std::uint32_t kLeftArrowSymbol = 0xFF51;

class EmbeddedInput : public test::WrapperFixture {
protected:
    /// Answers reports as the wrapper's owner is meant to.
    static void focusWhenActivated(QObject* object, int active)
    {
        auto* wrapper = static_cast<CForeignWindowWrapper*>(object);
        // The focus is taken later on the GUI thread, not inside the report. By then the host may
        // have lost its activation, so that is asked again.
        postToGuiThread(wrapper, [=] {
            if (active && wrapper->isHostActive())
                wrapper->takeFocus();
        });
    }

    void openEditor(CForeignWindowWrapper::FocusCallback callback)
    {
        m_top = shownWindow(kNoWindow, {100, 100, 500, 400});
        m_host = shownWindow(m_top, {20, 30, 400, 300});
        ASSERT_TRUE(dispatchUntil([&] { return isWindowVisible(m_host); }));
        m_wrapper = wrap(m_host, callback);
    }

    bool editorGetsFocus()
    {
        // The window platform and Qt track focus separately, and both must agree.
        return dispatchUntil([&] {
            return focusWindow() == m_wrapper->ownWindow()
                   && onGuiThread([&] { return m_wrapper->isActiveWindow(); });
        });
    }

    void expectFocusBackAfterDialog(QWidget* parent)
    {
        auto* dialog = onGuiThread([&] {
            auto* created = new QDialog(parent);
            created->setModal(true);
            created->show();
            const QWindow* owner = created->windowHandle()->transientParent();
            // The dialog's owner must be the host's top-level window, even when the dialog has no
            // Qt parent. A missing owner counts as 0 and fails the comparison.
            EXPECT_EQ(owner ? owner->winId() : 0, x11Window(m_top));
            return created;
        });
        const HWND dialogWindow = onGuiThread([&] { return windowFromX11(dialog->winId()); });
        EXPECT_TRUE(dispatchUntil([&] { return isWindowVisible(dialogWindow); }));
        // With no window manager, nothing gives a new dialog the focus, so the test does it.
        if (!hasWindowManager())
            setFocusWindow(dialogWindow);
        EXPECT_TRUE(dispatchUntil([&] { return focusWindow() == dialogWindow && activeWindow() != m_top; }));

        onGuiThread([&] {
            dialog->reject();
            dialog->deleteLater();
        });
        EXPECT_TRUE(editorGetsFocus());
    }

    HWND m_top = kNoWindow;
    HWND m_host = kNoWindow;
    CForeignWindowWrapper* m_wrapper = nullptr;
};

TEST_F(EmbeddedInput, AfterAClickKeysReachTheHostWhereverThePointerIsButNoArrowRelease)
{
    openEditor(nullptr);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    setMessageHandler(m_host, [&](const MSG& message) {
        keys.emplace_back(message.message, message.wordParameter);
        return 0;
    });

    // The click at 200, 200 lands in the host; 900, 900 is outside the top-level window, which
    // ends at 500, 400. Keys must follow the focus and not the pointer.
    xdotool("mousemove 200 200 click 1 mousemove 900 900");
    ASSERT_TRUE(editorGetsFocus());
    xdotool("key Left a");

    EXPECT_TRUE(dispatchUntil([&] { return keys.size() >= 3; }));
    // The arrow key gives a press only, while the letter gives a press and a release, hence three
    // messages for two keys.
    EXPECT_THAT(keys,
                ElementsAre(Pair(WM_KEYDOWN, kLeftArrowSymbol), Pair(WM_KEYDOWN, 'a'), Pair(WM_KEYUP, 'a')));
}

TEST_F(EmbeddedInput, AMenuOpensBelowItsTitleAfterTheHostHasMoved)
{
    openEditor(nullptr);
    QMenu* menu = nullptr;
    const QRect title = onGuiThread([&] {
        menu = m_wrapper->menuBar()->addMenu("File");
        menu->addAction("Open");
        m_wrapper->menuBar()->show();
        return m_wrapper->menuBar()->actionGeometry(menu->menuAction());
    });

    // The window moves after the menu bar was laid out, so a remembered screen position would open
    // the menu in the old place.
    moveWindow(m_top, {600, 400, 1000, 700});
    // Adds up the top-level window at 600, 400, the host at 20, 30 in it, and the bar's 5, 10
    // within the host: 625, 440 in all.
    const QRect onScreen = title.translated(600 + 20 + 5, 400 + 30 + 10);
    xdotool("mousemove " + std::to_string(onScreen.center().x()) + ' ' + std::to_string(onScreen.center().y())
            + " click 1");

    ASSERT_TRUE(dispatchUntil([&] { return onGuiThread([&] { return menu->isVisible(); }); }));
    // QRect::bottomLeft() is still inside the title, so the menu starts one pixel lower.
    EXPECT_EQ(onGuiThread([&] { return menu->pos(); }), onScreen.bottomLeft() + QPoint(0, 1));
}

TEST_F(EmbeddedInput, DialogsBelongToTheHostAndGiveTheFocusBack)
{
    openEditor(nullptr);
    expectFocusBackAfterDialog(m_wrapper);
    expectFocusBackAfterDialog(nullptr);
}

TEST_F(EmbeddedInput, UnderAWindowManagerTheFocusComesBackAndClosingIsTold)
{
    const test::WindowManager manager;
    ASSERT_TRUE(hasWindowManager());
    // An ASSERT in a helper only leaves the helper; this wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(openEditor(focusWhenActivated));
    ASSERT_TRUE(editorGetsFocus());
    expectFocusBackAfterDialog(m_wrapper);

    // Detaching first takes the wrapper out of the top-level window's messages, so the handler set
    // next is the host's alone.
    m_wrapper->myRemoveParent();
    bool askedToClose = false;
    // The flag stays set once a close request was seen, whatever messages follow.
    setMessageHandler(m_top, [&](const MSG& message) { return askedToClose |= message.message == WM_CLOSE; });
    xdotool("key alt+F4");
    EXPECT_TRUE(dispatchUntil([&] { return askedToClose; }));
}

} // namespace
