/*
 * Checks the state that the GUI shares with other threads, namely held modifier keys, open popups
 * and modal dialogs, and a message box that loses its parent. The test runs on the GUI thread, and
 * offGuiThread() makes the same call from another one to compare the answers.
 */
#include "tests/support/dialog_answers.h"
#include "tests/support/wait.h"
#include "utilities/gui_state.h"
#include "utilities/message_box.h"
#include "utilities/modal_dialog_observer.h"

#include <QDialog>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

using namespace NS_Utilities;

namespace {

auto offGuiThread(auto call)
{
    // This blocks the GUI thread until the call returns, so the call must not wait for events to
    // be handled.
    return std::async(std::launch::async, call).get();
}

TEST(GuiState, ModifiersComeFromTheKeyboardAndOtherThreadsGetTheLastSeen)
{
    ASSERT_EQ(std::system("xdotool keydown Shift_L keydown Alt_L"), 0);
    EXPECT_TRUE(test::waitUntil([] { return modifierState() == 0x500; }));
    ASSERT_EQ(std::system("xdotool keyup Shift_L keyup Alt_L"), 0);
    EXPECT_TRUE(test::waitUntil([] { return modifierState() == 0; }));

    QWidget widget;
    // Control exists only in this event and not on the keyboard, so the other thread can know
    // 0x200 only from what was last seen.
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(offGuiThread(modifierState), 0x200);
}

TEST(GuiState, OnlyTheGuiThreadClosesPopupsOneAtATime)
{
    QMenu outer, inner;
    for (QMenu* menu : {&outer, &inner}) {
        menu->addAction("Item");
        menu->popup({10, 10});
    }
    EXPECT_FALSE(offGuiThread(cancelPopupWidgets));
    // The result tells whether no popup is left: the first call closes one menu and returns false,
    // the second closes the other and returns true.
    EXPECT_FALSE(cancelPopupWidgets());
    EXPECT_FALSE(offGuiThread(cancelPopupWidgets));
    EXPECT_TRUE(cancelPopupWidgets());
    EXPECT_TRUE(offGuiThread(cancelPopupWidgets));
}

TEST(ModalDialogObserver, RejectsTheTopmostDialogLaterAndOnlyOnTheGuiThread)
{
    TModalDialogObserver observer;
    const auto busy = [&] { return observer.moreProcessingNeeded(); };
    auto lower = std::make_unique<QDialog>();
    auto* upper = new QDialog(lower.get());
    lower->open();
    upper->open();

    // If this call had any effect, the upper dialog would already be hidden at the check below.
    offGuiThread([&] { observer.cancelAllDialogs(); });
    test::deliverEvents();
    observer.cancelAllDialogs();
    // The rejection comes later through the event loop, so the dialog is still visible right after
    // the call.
    EXPECT_TRUE(upper->isVisible());
    EXPECT_TRUE(test::waitUntil([&] { return upper->isHidden(); }));
    EXPECT_TRUE(busy());
    EXPECT_TRUE(offGuiThread(busy));

    lower.reset();
    EXPECT_FALSE(busy());
    EXPECT_FALSE(offGuiThread(busy));
}

TEST(MessageBox, SurvivesTheEndOfItsParent)
{
    auto* parent = new QWidget;
    test::DialogAnswers dialogs;
    // The answer presses nothing, so the box ends only with its parent and reports NoButton.
    dialogs.answer([parent](QDialog&) { parent->deleteLater(); });
    EXPECT_EQ(showMessage(QMessageBox::Warning, parent, "Caption", "Text"), QMessageBox::NoButton);
}

} // namespace
