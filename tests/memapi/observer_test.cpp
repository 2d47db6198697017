/*
 * Tests the path from a change in the memory to the proxies. A change handled by the task posts an
 * event to the proxy, and the value is read when the event is delivered, so several changes can
 * share one read; change and alertProxy tell the proxy directly. Other tests destroy proxies or
 * the memory along that path, suspend notifications, close down, and connect or lend observers by
 * hand. queueChange fills the queue and deliverEvents empties it, which lets a test act in
 * between.
 */
#include "memapi/mem_api_task.h"
#include "memapi/observer_proxy.h"
#include "tests/memapi/probe.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

#include <cstring>
#include <thread>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Address kVolume{3, 2, 5};
constexpr unsigned kVolumeKey = observerKey(kVolume.a, kVolume.b, kVolume.c);

// Counts the calls, to show that a delivery also services the frequent tasks.
class ServicedMemory : public TestMemory {
public:
    HRESULT MAPI_serviceFrequentTasks() override
    {
        ++services;
        return S_OK;
    }

    int services = 0;
};

class Observers : public testing::Test {
protected:
    // The probe is bound but not refreshed, so its list of shown values starts empty.
    std::unique_ptr<Probe> boundProbe() const
    {
        auto probe = std::make_unique<Probe>(TestMemory::nameOf(kVolume));
        probe->neverHides = true;
        memory->MAPI_applyLayerToProxy(probe.get(), 0);
        return probe;
    }

    // Returns once the task has handled the change; the event then waits until the test delivers
    // it.
    void queueChange(int value) const
    {
        memory->changeThroughTask(kVolume, value);
        ASSERT_TRUE(memory->waitForTask());
    }

    bool alertVolume() const { return memory->MAPI_task()->alertProxy(kVolume.a, kVolume.b, kVolume.c); }

    ComPtr<ServicedMemory> memory = makeCom<ServicedMemory>();
};

TEST_F(Observers, ChangesWhileTheGuiThreadIsBusyCauseOneReRead)
{
    const auto probe = boundProbe();
    for (int value = 1; value <= 100; ++value)
        memory->changeThroughTask(kVolume, value);
    ASSERT_TRUE(memory->waitForTask());
    // The first change queues an event and the next 99 find it pending. The value is read at
    // delivery, so 100 is shown after a single read.
    EXPECT_EQ(probe->pendingCount(), 1);
    EXPECT_THAT(probe->shown, IsEmpty());

    deliverEvents();
    EXPECT_THAT(probe->shown, ElementsAre(100));
    EXPECT_EQ(memory->reads(kVolume), 1);
    EXPECT_EQ(memory->services, 1);
    EXPECT_THAT(memory->writes(), IsEmpty());

    // Delivery clears the pending mark, otherwise this change would post nothing.
    queueChange(7);
    deliverEvents();
    EXPECT_THAT(probe->shown, ElementsAre(100, 7));
}

TEST_F(Observers, ProxiesComeAndGoDuringAStreamOfChanges)
{
    const auto survivor = boundProbe();
    int last = 0;
    // Both threads use last, but the test reads it only after the join.
    std::jthread instrument([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            last = (last + 1) % Probe::kMaximum;
            memory->change(kVolume, last);
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 200; ++round) {
        const auto probe = boundProbe();
        // Each probe lives until a change has reached it, so that it is destroyed in the middle of
        // the stream.
        ASSERT_TRUE(waitUntil([&] { return probe->pendingCount() > 0 || !probe->shown.empty(); }));
    }
    instrument.request_stop();
    instrument.join();

    deliverEvents();
    // Changes may be merged, but the final one must not be lost.
    EXPECT_EQ(survivor->shown.back(), last);
}

TEST_F(Observers, AQueuedEventSkipsADestroyedProxy)
{
    auto gone = boundProbe();
    const auto staying = boundProbe();
    queueChange(9);
    gone.reset();
    deliverEvents();
    // One read, not two: the destroyed proxy is skipped before the memory is asked.
    EXPECT_EQ(memory->reads(kVolume), 1);
    EXPECT_THAT(staying->shown, ElementsAre(9));
}

TEST_F(Observers, AProxyOutlivesItsMemoryWithAnEventQueued)
{
    const auto probe = boundProbe();
    queueChange(9);
    // The proxy must lose its pointer to the memory here, as the queued event is still to come.
    memory.reset();
    deliverEvents();
    EXPECT_THAT(probe->shown, IsEmpty());
    EXPECT_EQ(probe->memAPI(), nullptr);
    EXPECT_FALSE(probe->setInformation(1));

    // The undelivered event must not leave the proxy marked as pending, or it would miss changes
    // in its new memory.
    memory = makeCom<ServicedMemory>();
    memory->MAPI_applyLayerToProxy(probe.get(), 0);
    queueChange(4);
    deliverEvents();
    EXPECT_THAT(probe->shown, ElementsAre(4));
}

TEST_F(Observers, ADeliveryMayDestroyTheProxyAndTheMemory)
{
    auto probe = boundProbe();
    // The probe is destroyed inside its own delivery, so nothing may touch it once the callback
    // returns.
    probe->afterShowing = [&] { probe.reset(); };
    queueChange(1);
    deliverEvents();
    EXPECT_FALSE(probe);

    probe = boundProbe();
    probe->afterShowing = [&] { memory.reset(); };
    queueChange(2);
    // The release comes under the lock, so it must not have to wait for the task.
    memory->MAPI_task()->stop();
    deliverEvents();
    EXPECT_FALSE(memory);
}

TEST_F(Observers, AnEventThatIsThrownAwayDoesNotSilenceTheProxy)
{
    const auto probe = boundProbe();
    queueChange(1);
    // Qt deletes these events without delivering them. The pending mark has to go with the event,
    // or the second change would queue nothing.
    QCoreApplication::removePostedEvents(nullptr);
    queueChange(2);
    deliverEvents();
    EXPECT_THAT(probe->shown, ElementsAre(2));
}

TEST_F(Observers, SuspensionsNestAndAreNotReplayed)
{
    // No proxy is registered for the address yet, so there is nobody to alert.
    EXPECT_FALSE(alertVolume());
    const auto probe = boundProbe();
    memory->MAPI_suspendNotifications(true);
    memory->MAPI_suspendNotifications(true);
    // Two suspensions need two releases; after the first, alerts are still refused.
    memory->MAPI_suspendNotifications(false);
    EXPECT_FALSE(alertVolume());

    memory->MAPI_suspendNotifications(false);
    deliverEvents();
    EXPECT_THAT(probe->shown, IsEmpty());
    // An alert made directly shows the value at once, without deliverEvents.
    EXPECT_TRUE(alertVolume());
    EXPECT_THAT(probe->shown, ElementsAre(0));
}

TEST_F(Observers, NothingRegistersOrPostsWhileClosingDown)
{
    const auto probe = boundProbe();
    EXPECT_EQ(memory->MAPI_closingDown(false), E_FAIL);
    EXPECT_EQ(memory->MAPI_closingDown(true), S_OK);

    // Registration reports success but leaves no observer behind, so a caller cannot tell from the
    // result.
    EXPECT_EQ(memory->MAPI_registerObserver(probe.get(), kVolumeKey + 1, nullptr), S_OK);
    EXPECT_EQ(memory->MAPI_findObserver(kVolumeKey + 1), nullptr);
    queueChange(5);
    // The probe was registered before closing down began, and still no event is posted to it.
    EXPECT_EQ(probe->pendingCount(), 0);
    deliverEvents();
    EXPECT_THAT(probe->shown, IsEmpty());
}

TEST_F(Observers, ADirectConnectionTellsOncePerRegistrationAndIsUndone)
{
    Probe probe;
    probe.setMemAPI(memory.get());
    probe.setMemAPIaddress(kVolume.a, kVolume.b, kVolume.c);
    probe.connectMemAPI();
    // A second connection adds a second registration, so the change to 8 is shown twice.
    probe.connectMemAPI();
    memory->change(kVolume, 8);
    EXPECT_THAT(probe.shown, ElementsAre(8, 8));

    // An incomplete address undoes both connections. The probe keeps its old address, and the
    // memory keeps its observer for the key.
    probe.setMemAPIaddress(1, 1, -1);
    memory->change(kVolume, 9);
    EXPECT_THAT(probe.shown, ElementsAre(8, 8));
    EXPECT_EQ(probe.c, kVolume.c);
    EXPECT_NE(memory->MAPI_findObserver(kVolumeKey), nullptr);
}

TEST_F(Observers, ALentObserverIsGivenBackAlive)
{
    Probe probe;
    // Lives on the stack, so the memory must hand it back without deleting it.
    TObserverProxy lent;
    memory->MAPI_registerObserver(&probe, StdIMemAPI::kLentObserverKey, &lent);
    EXPECT_EQ(memory->MAPI_findObserver(StdIMemAPI::kLentObserverKey), &lent);
    memory->MAPI_unregisterObserver(&probe, StdIMemAPI::kLentObserverKey);
    EXPECT_EQ(memory->MAPI_findObserver(StdIMemAPI::kLentObserverKey), nullptr);
}

TEST(ObserverProxy, IsTriggeredByItsEventAndPassesOthersOn)
{
    const QPointer observer = new TObserverProxy;
    std::uint16_t carried = 0;
    QObject::connect(observer, &TObserverProxy::trigger,
                     [&](const Q_UINT8* data) { std::memcpy(&carried, data, sizeof carried); });
    QCoreApplication::postEvent(observer, new TObserverProxy::TriggerEvent(0x1234));
    // Posted after the trigger, so it is handled second. The observer is deleted only if it passes
    // events of other types on to QObject.
    observer->deleteLater();
    deliverEvents();
    EXPECT_EQ(carried, 0x1234);
    EXPECT_TRUE(observer.isNull());
}

} // namespace
} // namespace test
