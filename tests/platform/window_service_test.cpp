/*
 * Works the window functions and the message queue together: a test enters or creates windows,
 * changes them and compares the messages that arrive. Handlers set by the fixture collect into
 * m_messages while dispatchMessages runs, and received() hands over what came since it was last
 * asked.
 */
#include "platform/windows/messages.h"
#include "platform/windows/native_window.h"
#include "platform/windows/window_table.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using namespace platform;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class WindowService : public testing::Test {
protected:
    HWND watched(HWND window)
    {
        setMessageHandler(window, [this](const MSG& message) {
            // Would deadlock if handlers ran under the table's lock.
            EXPECT_TRUE(isWindow(message.window));
            m_messages.push_back(message);
            return 0;
        });
        return window;
    }

    HWND shown(HWND parent)
    {
        const HWND window = createWindow(parent, {0, 0, 200, 100});
        showWindow(window);
        return window;
    }

    /// Requests wait for the server, so the events that they caused are already there.
    std::vector<MSG> received()
    {
        EXPECT_TRUE(dispatchMessages());
        return std::exchange(m_messages, {});
    }

    std::vector<MSG> m_messages;
};

TEST_F(WindowService, APostFromAnotherThreadEndsTheWaitAndKeepsItsOrder)
{
    const HWND window = watched(enterWindow({}));
    const auto start = std::chrono::steady_clock::now();
    const std::jthread poster([&] {
        postMessage({window, WM_KEYDOWN, 'a'});
        postMessage({window, WM_KEYUP, 'a'});
    });
    // One dispatch may return after the first message alone, so the loop goes on until both are
    // there or the deadline has passed.
    while (m_messages.size() < 2 && std::chrono::steady_clock::now() - start < test::kDeadline)
        dispatchMessages(test::kDeadline);

    // A wait that no post ended would use up the whole deadline, so an earlier finish shows that
    // posting woke it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, test::kDeadline);
    EXPECT_THAT(m_messages,
                ElementsAre(FieldsAre(window, WM_KEYDOWN, 'a', 0), FieldsAre(window, WM_KEYUP, 'a', 0)));
}

TEST_F(WindowService, RemovingAWindowTakesItsFamilyAndTheirMessagesAlong)
{
    const HWND top = enterWindow({});
    const HWND child = enterWindow({.parent = top});
    const HWND grandchild = watched(enterWindow({.parent = child}));
    setActiveMdiChild(top, child);
    // This would put top below its own grandchild, and a walk up the parents would then never
    // reach an end.
    setParentWindow(top, grandchild);
    EXPECT_EQ(topLevelWindow(grandchild), top) << "a loop of parents is refused";
    // Still queued when the child is removed, so that the empty result at the end shows that
    // removal discards waiting messages too.
    postMessage({grandchild, WM_KEYDOWN});

    removeWindow(child);

    EXPECT_TRUE(isWindow(top));
    EXPECT_EQ(activeMdiChild(top), kNoWindow);
    EXPECT_FALSE(postMessage({grandchild, WM_KEYDOWN}));
    EXPECT_THAT(received(), IsEmpty());
}

TEST_F(WindowService, ATopLevelWindowIsActiveWhileTheFocusIsInOrBelowIt)
{
    const HWND top = watched(shown(kNoWindow));
    const HWND child = shown(top);
    const HWND other = shown(kNoWindow);

    setFocusWindow(top);
    EXPECT_THAT(received(),
                ElementsAre(FieldsAre(top, WM_ACTIVATE, 1, 0), FieldsAre(top, WM_SETFOCUS, 0, 0)));
    // The child lies below top, so the active window stays the same. The child has no handler
    // here, which is why its own focus message is not collected.
    setFocusWindow(child);
    EXPECT_THAT(received(), IsEmpty());
    EXPECT_EQ(activeWindow(), top);

    setFocusWindow(other);
    EXPECT_THAT(received(), ElementsAre(FieldsAre(top, WM_ACTIVATE, 0, 0)));
    EXPECT_EQ(activeWindow(), other);
    // Focus in a child activates top again, but top gets no WM_SETFOCUS, as the focus is not in
    // top itself.
    setFocusWindow(child);
    EXPECT_THAT(received(), ElementsAre(FieldsAre(top, WM_ACTIVATE, 1, 0)));
}

TEST_F(WindowService, AResizeIsToldAndADetachedWindowSurvivesItsParent)
{
    const HWND top = watched(shown(kNoWindow));
    const HWND child = shown(top);
    // The rectangle holds edges, not a size: 810 - 10 = 800 and 620 - 20 = 600 are what WM_SIZE
    // reports.
    moveWindow(top, {10, 20, 810, 620});
    EXPECT_THAT(received(), ElementsAre(FieldsAre(top, WM_SIZE, 800, 600)));
    EXPECT_THAT(childWindows(top), ElementsAre(child));

    // Once detached, the child no longer goes with top, but it is hidden until it is shown again.
    detachWindow(child);
    destroyWindow(top);

    EXPECT_TRUE(isWindow(child));
    EXPECT_FALSE(isWindowVisible(child));
    showWindow(child);
    EXPECT_TRUE(isWindowVisible(child));
    EXPECT_EQ(createWindow(top, {}), kNoWindow);
}

} // namespace
