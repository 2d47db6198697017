/*
 * Checks how a wrapper attaches to a host window, listens to the messages of the top window above
 * it, and lets go again. Messages go in through the platform calls, and takeReports() hands back
 * pairs of wrapper and active state gathered since it was last called. The order of sends and
 * takes therefore matters: a report left untaken would show up in a later check.
 */
#include "tests/appserver/wrapper_fixture.h"

#include <latch>
#include <optional>

namespace {

using namespace platform;
using test::onGuiThread;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using ForeignWindow = test::WrapperFixture;

constexpr std::uint32_t kClipping = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

TEST_F(ForeignWindow, TwoWrappersShareOneTopLevelWindowAndTheLastRestoresItsHandler)
{
    // A named type lets the test recognise this very handler at the end, and 42 shows that a
    // message got through to it.
    struct HostHandler {
        LRESULT operator()(const MSG&) const { return 42; }
    };
    const HWND top = shownWindow(kNoWindow, {0, 0, 800, 300});
    const HWND left = shownWindow(top, {0, 0, 400, 300});
    const HWND right = shownWindow(top, {400, 0, 800, 300});
    setMessageHandler(top, HostHandler());
    auto* first = wrap(left);
    auto* second = wrap(right);

    EXPECT_THAT(childWindows(left), ElementsAre(first->ownWindow()));
    EXPECT_THAT(childWindows(right), ElementsAre(second->ownWindow()));
    EXPECT_TRUE(isWindowVisible(first->ownWindow()) && isWindowVisible(second->ownWindow()));
    EXPECT_EQ(windowStyle(top), kClipping);

    // Focus in the left host is reported to both wrappers, because they listen to the same
    // top-level window.
    setFocusWindow(left);
    dispatchMessages();
    EXPECT_THAT(takeReports(), ElementsAre(Pair(first, 1), Pair(second, 1)));
    EXPECT_TRUE(first->isHostActive());

    // Detaching one wrapper hides its window but leaves it a child of its host. The other must go
    // on reporting, and the host's handler must still supply the result.
    onGuiThread([&] { first->mySetParent(kNoWindow, nullptr, nullptr, false); });
    EXPECT_FALSE(isWindowVisible(first->ownWindow()));
    EXPECT_EQ(parentWindow(first->ownWindow()), left);
    EXPECT_EQ(windowStyle(first->ownWindow()), WS_CHILD);
    EXPECT_EQ(sendMessage({top, WM_ACTIVATE, 0}), 42);
    EXPECT_THAT(takeReports(), ElementsAre(Pair(second, 0)));

    second->mySetParent(kNoWindow, nullptr, nullptr, false);
    EXPECT_FALSE(isWindowVisible(second->ownWindow()));
    EXPECT_TRUE(messageHandler(top).target<HostHandler>());
}

TEST_F(ForeignWindow, MessagesBecomeReports)
{
    const HWND host = enterWindow({});
    const auto hostId = static_cast<std::uint32_t>(host);
    auto* wrapper = wrap(host);
    EXPECT_EQ(wrapper->topWindow(), host);
    EXPECT_EQ(windowStyle(host), 0);

    // An empty report means that the message must cause none. WM_ACTIVATE carries its state in the
    // low word, so 0x10000, a minimised window with state 0, counts as inactive. WM_MDIACTIVATE
    // names the child losing activation first and the one gaining it second: the host in first
    // place gives 0, in second place 1, and in neither nothing.
    const struct {
        MSG message;
        std::optional<int> report;
    } cases[] = {
        {{host, WM_ACTIVATE, 2}, 1},
        {{host, WM_ACTIVATE, 0x10000}, 0},
        {{host, WM_SETFOCUS}, 1},
        {{host, WM_MOUSEACTIVATE}, 1},
        {{host, WM_NCACTIVATE, 1}, 1},
        {{host, WM_NCACTIVATE, 0}, {}},
        {{host, WM_MDIACTIVATE, hostId, 7}, 0},
        {{host, WM_MDIACTIVATE, 7, hostId}, 1},
        {{host, WM_MDIACTIVATE, 7, 8}, {}},
        {{host, WM_SIZE, 1, 1}, {}},
    };
    for (const auto& [message, report] : cases) {
        sendMessage(message);
        const auto expected = report ? std::vector<Report>{{wrapper, *report}} : std::vector<Report>();
        EXPECT_EQ(takeReports(), expected) << message.message << ' ' << message.wordParameter;
    }
}

TEST_F(ForeignWindow, TheWalkStopsAtAnMdiChildAndTheNextAttachForgetsIt)
{
    const HWND client = enterWindow({.parent = enterWindow({})});
    const HWND document = enterWindow({.parent = client, .extendedStyle = WS_EX_MDICHILD});
    const HWND panel = enterWindow({.parent = document});
    auto* wrapper = wrap(panel);
    EXPECT_TRUE(wrapper->insideMdiChild());
    EXPECT_EQ(wrapper->topWindow(), document);
    EXPECT_EQ(windowStyle(panel), kClipping);
    // The combined value is 0 only if neither window was given a style; the clipping went to the
    // panel alone.
    EXPECT_EQ(windowStyle(document) | windowStyle(client), 0);

    onGuiThread([&] { wrapper->mySetParent(document, nullptr, nullptr, true); });
    // Inside an MDI child, being active depends on the client area's choice of child, so attaching
    // alone is not enough.
    EXPECT_FALSE(wrapper->isHostActive());
    setActiveMdiChild(client, document);
    EXPECT_TRUE(wrapper->isHostActive());
    EXPECT_THAT(takeReports(), ElementsAre(Pair(wrapper, 1)));

    // Attaching to a plain window must clear the MDI state found earlier and take the handler off
    // the old document.
    onGuiThread([&] { wrapper->mySetParent(enterWindow({}), nullptr, nullptr, true); });
    EXPECT_FALSE(wrapper->insideMdiChild());
    EXPECT_FALSE(messageHandler(document));
}

TEST_F(ForeignWindow, AWrapperDetachedDuringAReportGetsNone)
{
    const HWND host = enterWindow({});
    // The callback is a plain function pointer and cannot capture, so the second wrapper is
    // reached through a static.
    static CForeignWindowWrapper* second = nullptr;
    // This callback records nothing, so an empty list below proves that the second wrapper,
    // detached in the middle of the same message, was not told.
    wrap(host, [](QObject*, int) { second->myRemoveParent(); });
    second = wrap(host);

    sendMessage({host, WM_SETFOCUS});

    EXPECT_THAT(takeReports(), IsEmpty());
}

TEST_F(ForeignWindow, TheHostRemovesItAndDestroysItsWindowWhileTheGuiThreadIsBusy)
{
    const HWND top = shownWindow(kNoWindow, {0, 0, 400, 300});
    const HWND host = shownWindow(top, {0, 0, 400, 300});
    auto* wrapper = wrap(host);
    // Keeps the GUI thread blocked until the host's windows are gone. Detaching and destroying
    // must therefore finish without waiting for that thread, or the test would hang.
    std::latch destroyed(1);
    postToGuiThread([&] {
        destroyed.wait();
        wrapper->hide();
        wrapper->show();
    });

    wrapper->myRemoveParent();
    destroyWindow(top);
    destroyed.count_down();

    // This hop waits behind the blocked callback, so the hide and show on a destroyed host have
    // already run. They must leave the wrapper invisible.
    EXPECT_FALSE(onGuiThread([&] { return wrapper->isVisible(); }));
    EXPECT_FALSE(isWindowVisible(wrapper->ownWindow()));
    EXPECT_EQ(wrapper->hostWindow(), host);

    const HWND next = shownWindow(kNoWindow, {0, 0, 400, 300});
    const QSize size(400, 300);
    wrapper->mySetParent(next, nullptr, &size, true);
    onGuiThread([&] { wrapper->show(); });
    EXPECT_THAT(childWindows(next), ElementsAre(wrapper->ownWindow()));
    EXPECT_TRUE(isWindowVisible(wrapper->ownWindow()));
}

TEST_F(ForeignWindow, MovesIntoAWidgetAndBackAndAnnouncesItsHiding)
{
    const HWND host = shownWindow(kNoWindow, {0, 0, 400, 300});
    auto* wrapper = wrap(host);
    onGuiThread([&] {
        QWidget widget;
        // A window that belongs to a Qt widget makes the wrapper an ordinary child of that widget,
        // with no host window and no handler left on the old host.
        wrapper->mySetParent(windowFromX11(widget.winId()), nullptr, nullptr, true);
        EXPECT_EQ(wrapper->parentWidget(), &widget);
        EXPECT_TRUE(wrapper->isHidden());
        EXPECT_EQ(wrapper->hostWindow(), kNoWindow);
        EXPECT_FALSE(messageHandler(host));

        const QPoint position(5, 10);
        const QSize size(300, 200);
        // The wrapper must leave the local widget before the callback ends, since a QWidget
        // deletes its children.
        wrapper->mySetParent(host, &position, &size, true);
        wrapper->show();
        EXPECT_THAT(childWindows(host), ElementsAre(wrapper->ownWindow()));
        // The host sits at 0, 0 on the screen, so global positions equal positions inside it.
        EXPECT_EQ(QRect(wrapper->mapToGlobal(QPoint()), wrapper->size()), QRect(position, size));

        // Grows only if the wrapper is still visible when the signal arrives, so 1 means told once
        // and before the hiding.
        int toldWhileVisible = 0;
        QObject::connect(wrapper, &CForeignWindowWrapper::aboutToHide, &widget,
                         [&] { toldWhileVisible += wrapper->isVisible(); });
        wrapper->hide();
        EXPECT_EQ(toldWhileVisible, 1);
    });
}

} // namespace
