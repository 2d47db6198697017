/*
 * Checks that another thread can see a modal dialog while it is open, and that this still works
 * after the application has been released and started again in the same process.
 */
#include "appserver/app_server.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/gui_thread.h"
#include "tests/support/wait.h"
#include "utilities/gui_state.h"
#include "utilities/message_box.h"

#include <gmock/gmock.h>

using namespace NS_Utilities;

namespace {

TEST(DialogFromHost, IsSeenInEachApplicationOfTheProcess)
{
    test::DialogAnswers dialogs;
    for (int application = 0; application < 2; ++application) {
        std::atomic<bool> seenByHost = false;
        dialogs.answer([&seenByHost](QDialog& dialog) {
            // The question is asked while the dialog is still open. It must come before reject(),
            // which ends the dialog.
            seenByHost = std::async(std::launch::async, modalWidgetActive).get();
            dialog.reject();
        });

        CAppServer& server = CAppServer::Instance();
        test::onGuiThread([] { showMessage(QMessageBox::Warning, nullptr, "Caption", "Text"); });
        EXPECT_TRUE(seenByHost);
        EXPECT_FALSE(modalWidgetActive());

        postToGuiThread([&server] { server.release(); });
        // The next round may only start when the old server is gone, or Instance() would not begin
        // a new application.
        ASSERT_TRUE(test::waitUntil([] { return !CAppServer::MS(); }));
    }
    EXPECT_THAT(dialogs.messages(), testing::ElementsAre("Text", "Text"));
}

} // namespace
