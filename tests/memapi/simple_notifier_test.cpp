/*
 * Drives the notifier kinds against a TestMemory and checks which values reach the panel's slot
 * and which writes reach the memory. A typical test binds a notifier to kVolume with observe,
 * changes the value from the memory, the task or the notifier, and compares the result of
 * signalled and writes with what it expects. Changes made through the task are signalled only when
 * the main thread delivers events, so those tests run the event loop before they compare.
 */
#include "memapi/proxy_notifier.h"
#include "memapi/simple_notifier.h"
#include "memapi/value_range_proxy.h"
#include "tests/support/printers.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"
#include "utilities/threading.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

#include <gmock/gmock.h>

#include <thread>

namespace {

using test::Address;
using test::TestMemory;
using testing::ElementsAre;
using testing::IsEmpty;
using Write = TestMemory::Write;

constexpr Address kVolume{3, 2, 5};

class Panel : public QObject {
    Q_OBJECT

public:
    std::vector<int> values;
    void* reference = nullptr;

public slots:
    void voicesChanged(int value)
    {
        // Each delivery also checks its thread, so a signal that runs the slot on another thread
        // fails the test.
        EXPECT_TRUE(NS_Utilities::mainThreadRunning());
        values.push_back(value);
    }

    // Reads refCon back through the sender, which shows that the pointer given to Create stayed
    // with the notifier.
    void changedBy(int, CSimpleNotifier* sender) { reference = sender->refCon(); }
};

class Notifier : public testing::Test {
protected:
    /// Binds a new notifier to `kVolume`; the panel owns it.
    template <class Kind = CSimpleNotifier>
    Kind* observe(Kind* notifier = new Kind)
    {
        // This has to come before Create, which gets a null parent here: the notifier's own parent
        // is then the receiver of the slot. Without any parent a named address is not bound.
        notifier->setParent(&m_panel);
        // The text has the form that SLOT yields, but with extra spaces, which must not stop the
        // connection.
        CSimpleNotifier::Create(*m_memory, nullptr, TestMemory::nameOf(kVolume), 0, "1voicesChanged( int )",
                                notifier);
        return notifier;
    }

    /// The values signalled since the last call.
    std::vector<int> signalled() { return std::exchange(m_panel.values, {}); }

    static QByteArray copyFrom(TMemProxy& proxy)
    {
        QByteArray record;
        QDataStream stream(&record, QIODevice::WriteOnly);
        proxy.copyParameters(stream, 0);
        return record;
    }

    // Declared before the panel, so the panel and the notifiers that it owns are destroyed while
    // the fixture still holds the memory, unless a test has let go of it earlier.
    ComPtr<TestMemory> m_memory = makeCom<TestMemory>();
    Panel m_panel;
};

TEST_F(Notifier, SignalsEachChangeOnceAndWritesOnlyWhatItIsGiven)
{
    CSimpleNotifier* notifier = observe();
    EXPECT_THAT(signalled(), ElementsAre(0));

    notifier->setValue(5);
    notifier->setValue(5);
    // A setValue from another thread has no effect: the 6 appears neither among the signals nor
    // among the writes.
    std::jthread([&] { notifier->setValue(6); }).join();
    // Changes that come from the memory are signalled but not written back, so the 5 stays the
    // only write.
    m_memory->change(kVolume, 7);
    m_memory->change(kVolume, 7);
    test::deliverEvents();

    EXPECT_THAT(signalled(), ElementsAre(5, 7));
    EXPECT_THAT(m_memory->writes(), ElementsAre(Write{kVolume, 5, TestMemory::kWriteFlags, 1}));
}

TEST_F(Notifier, AnUnchangedValueIsSignalledOnlyForAReason)
{
    CSimpleNotifier* notifier = observe();
    signalled();

    m_memory->setEditState(kVolume, TestMemory::EditState{.enabled = false});
    m_memory->change(kVolume, 0);
    EXPECT_THAT(signalled(), IsEmpty());
    // The first setValue with the value already held still signals it, the second does not, and
    // neither writes.
    notifier->setValue(0);
    notifier->setValue(0);
    EXPECT_THAT(signalled(), ElementsAre(0));

    m_memory->store(kVolume, 9);
    // getValue picks up the stored 9 and keeps it, so the change to 9 that follows brings nothing
    // new and is not signalled.
    EXPECT_EQ(notifier->getValue(), 9);
    m_memory->change(kVolume, 9);
    EXPECT_THAT(signalled(), IsEmpty());

    ASSERT_TRUE(notifier->setProperty("alwaysUpdate", true));
    m_memory->change(kVolume, 9);
    EXPECT_THAT(signalled(), ElementsAre(9));
    EXPECT_THAT(m_memory->writes(), IsEmpty());
}

TEST_F(Notifier, FollowsTheLayer)
{
    m_memory->store({3, 2, 4}, 44);
    auto* notifier = CSimpleNotifier::Create(*m_memory, &m_panel, TestMemory::layeredNameOf(3, 2), -1,
                                             SLOT(voicesChanged(int)));
    EXPECT_EQ(notifier->parent(), &m_panel);
    EXPECT_THAT(signalled(), IsEmpty());

    // Nothing was signalled before a layer was applied. Layer 4 then gives the stored 44 and layer
    // 5 gives 0. From there on the 45 in layer 4 is ignored and the 55 in layer 5 arrives.
    m_memory->MAPI_applyLayer(&m_panel, 4);
    m_memory->MAPI_applyLayer(&m_panel, 5);
    m_memory->change({3, 2, 4}, 45);
    m_memory->change({3, 2, 5}, 55);
    EXPECT_THAT(signalled(), ElementsAre(44, 0, 55));
}

TEST_F(Notifier, AnAddressInNumbersIsObservedOnceInEveryLayer)
{
    const IMemAPI::TSingleAddress address{{.a = kVolume.a, .c = kVolume.c}, kVolume.b};
    CSimpleNotifier::Create(*m_memory, &m_panel, &address, 0, SLOT(changedBy(int, CSimpleNotifier*)), nullptr,
                            this);
    // The exchange also clears the pointer, so the later check proves a second signal and does not
    // see the first one again.
    EXPECT_EQ(std::exchange(m_panel.reference, nullptr), this);

    m_memory->MAPI_applyLayer(&m_panel, 7);
    const int readsBefore = m_memory->reads(kVolume);
    m_memory->change(kVolume, 1);
    EXPECT_EQ(m_panel.reference, this);
    // One read for one change shows that applying a layer did not register the fixed address a
    // second time.
    EXPECT_EQ(m_memory->reads(kVolume), readsBefore + 1);
}

TEST_F(Notifier, WithoutAReceiverANamedAddressIsNotBound)
{
    // With neither a parent nor a notifier passed in, nothing can receive the slot, so the address
    // stays empty. The caller has to own the result because no parent does.
    const std::unique_ptr<CSimpleNotifier> orphan(CSimpleNotifier::Create(
        *m_memory, nullptr, TestMemory::nameOf(kVolume), 0, SLOT(voicesChanged(int))));
    EXPECT_EQ(orphan->namedAddress(), "");
    EXPECT_EQ(orphan->getValue(), CSimpleNotifier::kNoValue);
}

TEST_F(Notifier, CopiesPastesAndResets)
{
    m_memory->define(kVolume, {.value = 300, .defaultValue = 64, .alternativeDefault = 32});
    CSimpleNotifier* notifier = observe();
    const QByteArray record = copyFrom(*notifier);
    // Ten bytes in the big-endian order of QDataStream: the 16-bit numbers 5, 3 and 2 from
    // kVolume, then the value 300 as the 32-bit number 0x0000012C.
    EXPECT_EQ(record, QByteArray::fromHex("00 05 00 03 00 02 00 00 01 2C"));

    notifier->reset2AltDefaults(0);
    notifier->reset2defaults(0);
    // This record is one byte short, and the next paste comes while the memory forbids it. Both
    // must leave the default 64 in place.
    notifier->pasteParameters(QDataStream(record.left(9)), 0);
    m_memory->setPasteAllowed(false);
    notifier->pasteParameters(QDataStream(record), 0);
    EXPECT_EQ(m_memory->value(kVolume), 64);

    m_memory->setPasteAllowed(true);
    notifier->pasteParameters(QDataStream(record), 0);
    EXPECT_THAT(signalled(), ElementsAre(300, 64, 300));
    EXPECT_THAT(m_memory->writes(), ElementsAre(Write{kVolume, 64}, Write{kVolume, 300}));
}

TEST_F(Notifier, AReceiverCannotWriteBackButMayDeleteTheNotifier)
{
    CSimpleNotifier* notifier = observe();
    QObject::connect(notifier, &CSimpleNotifier::valueChanged, [&](int value) {
        // The 1 is still being signalled here, and a setValue made during that signal must not
        // reach the memory.
        if (value == 1)
            notifier->setValue(2);
        if (value == 3)
            delete notifier;
    });
    m_memory->change(kVolume, 1);
    EXPECT_THAT(m_memory->writes(), IsEmpty());

    // The event loop delivers this change, so the notifier is deleted from within its own signal.
    // The panel losing its only child shows that it happened.
    m_memory->changeThroughTask(kVolume, 3);
    EXPECT_TRUE(test::waitUntil([&] { return m_panel.children().isEmpty(); }));
}

TEST_F(Notifier, ABurstOnTheTaskCausesOneReadOnTheGuiThread)
{
    observe();
    const int readsBefore = m_memory->reads(kVolume);
    for (int value = 1; value <= 100; ++value)
        m_memory->changeThroughTask(kVolume, value);
    ASSERT_TRUE(m_memory->waitForTask());
    test::deliverEvents();

    // The 0 comes from observe. No events are delivered while the loop runs, so the hundred
    // changes collapse into one read, which finds the last value, 100.
    EXPECT_THAT(signalled(), ElementsAre(0, 100));
    EXPECT_EQ(m_memory->reads(kVolume), readsBefore + 1);
    EXPECT_THAT(m_memory->writes(), IsEmpty());
}

TEST_F(Notifier, EveryKindCanBeDeletedDuringAStreamOfChanges)
{
    // The destructor of the jthread requests the stop and joins, also when an ASSERT leaves the
    // test early, so the thread ends before the fixture's memory is released.
    const std::jthread instrument([&](const std::stop_token& stop) {
        for (int value = 0; !stop.stop_requested(); ++value) {
            m_memory->changeThroughTask(kVolume, value % 100);
            EXPECT_TRUE(m_memory->waitForTask());
        }
    });
    for (int round = 0; round < 100; ++round) {
        const std::vector<CSimpleNotifier*> notifiers{observe(), observe<CValueRangeProxy>(),
                                                      observe<CSimpleNotifierRange>(),
                                                      observe<CProxyNotifier>()};
        // This thread delivers no events while it spins, so a change is sure to be pending on the
        // first notifier when the deletion starts.
        while (notifiers.front()->pendingCount() == 0)
            std::this_thread::yield();
        qDeleteAll(notifiers);
        // Drops the values that observe caused, so whatever appears after the events are delivered
        // could only come from a deleted notifier.
        signalled();
        test::deliverEvents();
        ASSERT_THAT(signalled(), IsEmpty());
    }
}

TEST_F(Notifier, OutlivesItsMemoryWithAnEventQueued)
{
    CSimpleNotifier* notifier = observe<CSimpleNotifierRange>();
    m_memory->changeThroughTask(kVolume, 1);
    ASSERT_TRUE(m_memory->waitForTask());
    // The change to 1 is still queued when the fixture lets go of the memory. It is never
    // signalled, but the later setValue(2) is, which gives 0 and 2.
    m_memory.reset();
    test::deliverEvents();

    notifier->setValue(2);
    EXPECT_THAT(signalled(), ElementsAre(0, 2));
}

TEST_F(Notifier, ARangeProxyStepsWithinTheRangeOfPartZeroOrItsOwn)
{
    m_memory->setRange({kVolume.a, kVolume.b, 0}, 1, 2);
    auto* proxy = observe<CValueRangeProxy>();
    // The stored 0 is shown as 1, the low end of the range. The step down stays at 1, the first
    // step up gives 2 and the second stays there.
    proxy->decValue();
    proxy->incValue();
    proxy->incValue();
    EXPECT_THAT(signalled(), ElementsAre(1, 2));

    // The range 0, 10 ends at 9, so the stored 12 is signalled as 9 once the layer makes the proxy
    // read again.
    proxy->setRange(0, 10);
    m_memory->store(kVolume, 12);
    m_memory->MAPI_applyLayer(proxy, 1);
    EXPECT_THAT(signalled(), ElementsAre(9));

    // Neither the narrower range nor the copy writes a clamped value back, so the 2 from the step
    // remains the only write.
    proxy->setRange(0, 5);
    copyFrom(*proxy);
    EXPECT_THAT(m_memory->writes(), ElementsAre(Write{kVolume, 2}));
}

TEST_F(Notifier, ARangeProxyNeverStepsFromAValueItHasNotRead)
{
    m_memory->store(kVolume, 40);
    CValueRangeProxy proxy;
    // The proxy is not bound yet, so it has no value to step from and must not write later either.
    // After the binding the step starts at the stored 40 and writes 41.
    proxy.incValue();

    proxy.setMemAPI(m_memory.get());
    proxy.setMemAPIaddress(kVolume.a, kVolume.b, kVolume.c);
    proxy.connectMemAPI();
    proxy.incValue();
    EXPECT_THAT(m_memory->writes(), ElementsAre(Write{kVolume, 41}));
}

TEST_F(Notifier, AnInactiveRangeProxyIsCutOffFromTheMemory)
{
    auto* proxy = observe<CValueRangeProxy>();
    proxy->disableActiveMode();
    // While the proxy is inactive this 7 is not signalled and the 8 stays local. Once it is active
    // again, getValue gives the 7 from the memory and not the 8.
    m_memory->change(kVolume, 7);
    proxy->setValue(8);
    EXPECT_EQ(proxy->getValue(), 8);
    EXPECT_THAT(signalled(), ElementsAre(0, 8));
    EXPECT_THAT(m_memory->writes(), IsEmpty());

    proxy->enableActiveMode();
    EXPECT_EQ(proxy->getValue(), 7);
}

TEST_F(Notifier, ARangeUnregistersTheRunThatItRegistered)
{
    auto* range = observe(new CSimpleNotifierRange(nullptr, nullptr, 3));
    // The helper below sets the parts to 1 again and again. Without this setting an equal value
    // could go unsignalled and a part would look unobserved.
    range->setAlwaysUpdate(true);
    const auto observedParts = [&] {
        std::vector<int> parts;
        for (short part = 0; part < TestMemory::kLayers; ++part) {
            // Empties the list first, so that a value found after the change belongs to this part
            // alone.
            signalled();
            m_memory->change({kVolume.a, kVolume.b, part}, 1);
            if (!signalled().empty())
                parts.push_back(part);
        }
        return parts;
    };

    // The new count takes effect at the next registration: parts 5 to 7 stay observed until the
    // layer is applied, then only 5 and 6. Unregistering with the new count instead of the old
    // would leave part 7 behind.
    range->setChannelCount(2);
    EXPECT_THAT(observedParts(), ElementsAre(5, 6, 7));
    m_memory->MAPI_applyLayer(range, 0);
    EXPECT_THAT(observedParts(), ElementsAre(5, 6));
    range->disconnectMemAPI();
    EXPECT_THAT(observedParts(), IsEmpty());
}

} // namespace

#include "simple_notifier_test.moc"
