/*
 * Tests how the application server is shared and counted, how its dispatcher runs posted events,
 * and when the application ends. Instance() takes a use and release() gives one back; a last
 * release ends the application only when made on the GUI thread, hence the helper for it. The test
 * thread makes the calls and hops to the GUI thread for whatever must happen there.
 */
#include "appserver/app_server.h"
#include "appserver/marshall_event.h"
#include "tests/support/gui_thread.h"
#include "tests/support/wait.h"
#include "utilities/threading.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>

#include <latch>
#include <thread>

namespace {

using test::onGuiThread;

void releaseOnGuiThread(CAppServer& server)
{
    onGuiThread([&] { server.release(); });
}

TEST(AppServer, TwoThreadsAtOnceGetOneServer)
{
    // Holds both threads until each is ready, so that their Instance() calls really compete.
    std::latch start(2);
    const auto obtain = [&] {
        start.arrive_and_wait();
        return &CAppServer::Instance();
    };
    auto first = std::async(std::launch::async, obtain);
    auto second = std::async(std::launch::async, obtain);
    CAppServer* server = first.get();

    EXPECT_EQ(second.get(), server);
    EXPECT_EQ(server->usageCount(), 2);
    // The answer depends on the calling thread: false on the test thread, true on the GUI thread.
    EXPECT_FALSE(NS_Utilities::mainThreadRunning());
    EXPECT_TRUE(onGuiThread(NS_Utilities::mainThreadRunning));
    server->release();
    releaseOnGuiThread(*server);
    // The stop may finish after release() has returned, so the dispatcher's disappearance is
    // polled.
    EXPECT_TRUE(test::waitUntil([] { return !CAppServer::MS(); }));
}

// Written on the GUI thread and read by the test thread without a lock, so it may be read only
// after the posted events have run.
std::vector<std::string> calls;

void record(const QObject* target, const QString& arguments)
{
    EXPECT_TRUE(NS_Utilities::mainThreadRunning());
    calls.push_back(((target ? target->objectName() : "null") + ' ' + arguments).toStdString());
}

TEST(AppServer, EveryFormRunsInOrderAndADeletedObjectArrivesAsNull)
{
    CAppServer& server = CAppServer::Instance();
    std::unique_ptr<QObject> kept;
    // Both objects are created on the GUI thread because they are used and deleted there.
    QObject* doomed = onGuiThread([&] {
        kept = std::make_unique<QObject>();
        kept->setObjectName("kept");
        return new QObject;
    });

    const auto ints = [](QObject* t, int a, int b, int c) {
        record(t, QString::number(a * 100 + b * 10 + c));
    };
    // The first event deletes its target. Later events that name the same object, as target or as
    // argument, were built while it lived and must still deliver null: "null plain" and "kept
    // null". The three integers arrive in order as 1 * 100 + 2 * 10 + 3 = 123.
    TMarshallEvent* const events[] = {
        new TMarshallEvent(doomed, [](QObject* t) { delete t; }),
        new TMarshallEvent(doomed, [](QObject* t) { record(t, "plain"); }),
        new TMarshallEvent(
            kept.get(), [](QObject* t, int v) { record(t, QString::number(v)); }, -1),
        new TMarshallEvent(
            kept.get(), [](QObject* t, unsigned v) { record(t, QString::number(v)); }, ~0U),
        new TMarshallEvent(
            kept.get(), [](QObject* t, QObject* o) { record(t, o ? "other" : "null"); }, doomed),
        new TMarshallEvent(kept.get(), ints, 1, 2, 3),
        new TMarshallEvent(
            kept.get(), [](QObject* t, QString* text) { record(t, *text); }, "text"),
    };
    // postEvent() takes ownership of the events, so they are not deleted here.
    for (TMarshallEvent* event : events)
        QApplication::postEvent(CAppServer::MS(), event);
    // Besides deleting the object on its own thread, this call waits its turn behind the posted
    // events, which makes the list below complete.
    onGuiThread([&] { kept.reset(); });

    EXPECT_THAT(calls, testing::ElementsAre("null plain", "kept -1", "kept 4294967295", "kept null",
                                            "kept 123", "kept text"));
    releaseOnGuiThread(server);
}

TEST(AppServer, OnlyALastReleaseOnTheGuiThreadEndsTheApplication)
{
    // Static because a post routine is a plain function pointer and its lambda cannot capture.
    static std::atomic<int> ended;
    ended = 0;
    CAppServer* server = &CAppServer::Instance();
    const auto guiThread = onGuiThread(std::this_thread::get_id);

    for (int round = 0; round < 5; ++round) {
        // Qt runs a post routine when the application object is destroyed, and only once, so each
        // round registers a new one. In round 2 the count stays 2 after the first release and
        // becomes 3 after the second.
        onGuiThread([] { qAddPostRoutine([] { ++ended; }); });
        // This drops the last use from the wrong thread for a stop: the next Instance() must find
        // the same server and no application ended.
        server->release();
        EXPECT_EQ(&CAppServer::Instance(), server);
        EXPECT_EQ(ended, round);

        releaseOnGuiThread(*server);
        server = &CAppServer::Instance();
        EXPECT_EQ(ended, round + 1);
        EXPECT_EQ(server->usageCount(), 1);
        EXPECT_EQ(onGuiThread(std::this_thread::get_id), guiThread);
    }
    releaseOnGuiThread(*server);
}

TEST(AppServer, TheGuiThreadCanTakeItsStopBack)
{
    CAppServer* server = &CAppServer::Instance();
    // Both calls share one GUI thread callback, so the use is taken again before the event loop
    // can act on the stop.
    onGuiThread([&] {
        server->release();
        server = &CAppServer::Instance();
    });
    EXPECT_TRUE(onGuiThread(NS_Utilities::mainThreadRunning));
    releaseOnGuiThread(*server);
}

TEST(AppServer, TheWaitCursorLastsUntilTheEventLoopRuns)
{
    CAppServer& server = CAppServer::Instance();
    // Override cursors form a stack in Qt, so two requests in one callback must not leave one
    // behind. The next hop to the GUI thread comes after the event loop has run.
    EXPECT_TRUE(onGuiThread([] {
        CAppServer::PrepareForBusyAction();
        CAppServer::PrepareForBusyAction();
        return QApplication::overrideCursor() != nullptr;
    }));
    EXPECT_EQ(onGuiThread(QApplication::overrideCursor), nullptr);
    releaseOnGuiThread(server);
}

// Passes or fails by the process's exit status.
TEST(AppServer, TheProcessMayExitWhileAWindowPaints)
{
    // This use is deliberately kept, so the application is still running and repainting when the
    // process exits.
    CAppServer::Instance();
    onGuiThread([] {
        auto* window = new QWidget;
        auto* timer = new QTimer(window);
        QObject::connect(timer, &QTimer::timeout, window, qOverload<>(&QWidget::repaint));
        QObject::connect(qApp, &QApplication::aboutToQuit, window, &QObject::deleteLater);
        timer->start(0);
        window->show();
    });
}

TEST(AppServer, WithoutADisplayThereIsNoDispatcher)
{
    // Must come before the server starts. The variable stays unset for the rest of the process, so
    // a later test there would have no display either.
    unsetenv("DISPLAY");
    CAppServer& server = CAppServer::Instance();
    EXPECT_EQ(CAppServer::MS(), nullptr);
    EXPECT_FALSE(postToGuiThread([] {}));
    server.release();
}

} // namespace
