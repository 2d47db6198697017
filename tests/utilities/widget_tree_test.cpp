/*
 * Checks a cover that replaces the contents of a panel by a faded picture, and a limit on the
 * number of windows on the desktop. The second test creates real X11 windows until the limit is
 * passed.
 */
#include "tests/support/dialog_answers.h"
#include "tests/support/wait.h"
#include "utilities/widget_tree.h"
#include "utilities/window_limit.h"

#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

#include <gmock/gmock.h>
#include <xcb/xcb.h>

using namespace NS_Utilities;

namespace {

TEST(WidgetTree, ACoverShowsTheFadedContentsUntilItIsLifted)
{
    const QPointer panel = new QWidget;
    auto* child = new QWidget(panel);
    const auto* menu = new QMenu(panel);
    child->setPalette(QPalette(Qt::red, Qt::red));
    child->setAutoFillBackground(true);
    child->resize(20, 20);
    panel->show();
    const auto colour = [&] { return panel->grab().toImage().pixel(5, 5); };

    for (int round = 0; round < 2; ++round) {
        hideShowWidgets(true, panel, false);
        // Hiding twice must change nothing: fading the faded picture again would give a lighter
        // colour than FFD8D8, and a single call has to lift the cover.
        hideShowWidgets(true, panel, false);
        EXPECT_TRUE(child->isHidden());
        EXPECT_EQ(colour(), 0xFFFFD8D8);
        hideShowWidgets(false, panel, false);
        EXPECT_EQ(colour(), 0xFFFF0000);
    }
    // The menu was hidden before the cover came, so lifting it must not show the menu.
    EXPECT_TRUE(menu->isHidden());
    EXPECT_EQ(numberOfWidgets(panel), 4);

    hideShowWidgets(true, panel, true);
    // With the last argument true the panel is deleted, but only later: it can still be counted
    // here and is gone once events are delivered.
    EXPECT_EQ(numberOfWidgets(panel), 3);
    test::deliverEvents();
    EXPECT_TRUE(panel.isNull());
}

TEST(WindowLimit, ACrowdedDesktopCostsTheNewWindow)
{
    xcb_connection_t* connection =
        qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const auto addWindow = [connection](xcb_window_t parent) {
        const xcb_window_t window = xcb_generate_id(connection);
        // X11 demands a depth and a border of 0 for input-only windows. They are never mapped, so
        // nothing appears on the screen.
        xcb_create_window(connection, 0, window, parent, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        return window;
    };
    // The other windows become children of this one, so destroying it at the end removes them all.
    // They still count towards the limit although they are not directly below the root.
    const xcb_window_t crowd = addWindow(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);
    // Leaves space for the windows that Qt itself has open, so that the first check stays below
    // the limit.
    constexpr int kRoomForQt = 50;
    for (int i = 0; i < kDesktopWindowLimit - kRoomForQt; ++i)
        addWindow(crowd);

    test::DialogAnswers dialogs;
    const QPointer widget = new QWidget;
    EXPECT_EQ(checkForSystemLimit(widget, "Editor", false), widget.data());
    ASSERT_FALSE(widget.isNull());

    for (int i = 0; i < kRoomForQt; ++i)
        addWindow(crowd);
    // Above the limit the widget is deleted and null is returned. The last argument suppresses the
    // message, which the call after it does show.
    EXPECT_EQ(checkForSystemLimit(widget, "Editor", true), nullptr);
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(dialogs.messages().size(), 0);
    EXPECT_EQ(checkForSystemLimit(nullptr, "Editor", false), nullptr);
    EXPECT_EQ(dialogs.messages().size(), 1);
    xcb_destroy_window(connection, crowd);
}

} // namespace
