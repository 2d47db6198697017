/*
 * Follows MIDI through the editor both ways: from sendMIDI() on a proxy to the records the host
 * gets, and from records fed to the event filter to EditorMemory's received list. Each test starts
 * with the instrument port bound to the host's input and output, then changes ports or holds the
 * lock and looks at what was sent, received or connected. Input may arrive after the feed has
 * returned, so tests wait for a count before they compare.
 */
#include "platform/transport/port_accessor.h"
#include "tests/host/editor_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Received = EditorMemory::Received;
using Sent = TestHost::Sent;
using enum HxPortOperation;

class Midi : public EditorFixture {
protected:
    void SetUp() override
    {
        start();
        bindPorts();
        // Takes the two initial connects off the host's record, output before input, so that later
        // expectations see only new ones.
        ASSERT_THAT(m_host->takeConnects(), ElementsAre(connecting(kOutputId), connecting(kInputId)));
    }

    static TestHost::Connect connecting(const GUID& port) { return {HxPortOperation::Connect, port}; }

    std::size_t feed(const std::vector<Bytes>& messages, HxPortHandle port = kInput,
                     std::uint8_t flags = kHxProcessMidi) const
    {
        return TestHost::feed(*m_editor->as<IHxEventFilter>(), port, messages, flags);
    }

    std::vector<Received> awaitReceived(std::size_t count) const
    {
        EXPECT_TRUE(waitUntil([&] { return memory().received().size() >= count; }));
        return memory().received();
    }

    void notifyAndWait() const
    {
        m_host->notify();
        // The empty call waits its turn on the GUI thread, behind the work that the notification
        // has queued there.
        onGuiThread([] {});
    }

    const Bytes m_message{0xF0, 0x7D, 0x10, 0xF7};
    // The message without its leading 0xF0, the form in which records carry it.
    const Bytes m_body{0x7D, 0x10, 0xF7};
};

TEST_F(Midi, MessagesReachTheHostAsRecordsAndOthersAreIgnored)
{
    // Only the first two are forwarded: 0x95 becomes a NoteOn with channel value 5 and its two
    // data bytes. The real-time byte, the lone data byte and the overlong message are dropped yet
    // reported as sent.
    for (const Bytes& message : {m_message, {0x95, 0x40, 0x7F}, {0xF8}, {0x40}, {0x90, 1, 2, 3, 4, 5}})
        EXPECT_TRUE(proxy().sendMIDI(message));
    EXPECT_FALSE(proxy().sendMIDI({}));
    EXPECT_FALSE(proxy(1).sendMIDI(m_message));
    EXPECT_THAT(m_host->takeSent(), ElementsAre(Sent{HxEventKind::SystemExclusive, kOutput, m_body},
                                                Sent{HxEventKind::NoteOn, kOutput, {0x40, 0x7F, 0, 0}, 5}));
}

TEST_F(Midi, InputReachesEveryProxyOfItsPortAndShortMessagesOnlyTheConsole)
{
    proxy(1).setPorts({toQUuid(kInputId), {}}, 1);
    EXPECT_THAT(m_host->takeConnects(),
                ElementsAre(TestHost::Connect{HxPortOperation::Connect, kInputId, 0, L"- Remote"}));

    EXPECT_EQ(feed({m_message}, kInput, 0), 0U);
    EXPECT_EQ(feed({m_message}, 99), 1U);
    // The lone 0xF0 leaves no trace. The whole message reaches both proxies, while the two short
    // ones reach port 1 alone, without addF0 and marked as coming from the console.
    feed({{0xF0}, m_message, {0x93, 60, 100}, {0xC1, 7}});
    EXPECT_THAT(awaitReceived(4),
                ElementsAre(Received{0, m_body}, Received{1, m_body},
                            Received{1, {0x93, 60, 100}, false, true}, Received{1, {0xC1, 7}, false, true}));
}

TEST_F(Midi, WhileTheMemoryIsLockedTheFirst1024EventsWaitAndTheRestAreDropped)
{
    std::vector<Bytes> messages;
    std::vector<Received> expected;
    for (int number = 0; number < 1100; ++number) {
        // Splits the number into two data bytes below 128: 1023 gives 7 and 127, 1024 gives 8 and
        // 0.
        const auto high = static_cast<std::uint8_t>(number / 128);
        const auto low = static_cast<std::uint8_t>(number % 128);
        messages.push_back({0xF0, high, low, 0xF7});
        if (number < 1024)
            expected.push_back({0, {high, low, 0xF7}});
    }
    {
        const MemAPILock lock(&memory());
        // Fed from a second thread, as this one holds the lock. The feed must return without
        // waiting for that lock, and it counts all 1100 events although 76 are dropped.
        EXPECT_EQ(std::async(std::launch::async, [&] { return feed(messages); }).get(), messages.size());
    }
    EXPECT_EQ(awaitReceived(expected.size()), expected);
}

TEST_F(Midi, AReplacedOutputPortIsDisconnectedAndFoundAgainUnderItsNewHandle)
{
    m_host->unplug(kOutputId);
    notifyAndWait();
    EXPECT_THAT(m_host->takeConnects(), ElementsAre(TestHost::Connect{Disconnect, kOutputId}));
    EXPECT_FALSE(proxy().sendMIDI(m_message));

    // The same id under a new handle: the binding goes by id, so no bindPorts() is needed to send
    // again.
    m_host->plug({.id = kOutputId, .handle = 77, .output = true, .name = L"Back"});
    notifyAndWait();
    EXPECT_THAT(m_host->takeConnects(), ElementsAre(connecting(kOutputId)));
    EXPECT_TRUE(proxy().sendMIDI(m_message));
    EXPECT_THAT(m_host->takeSent(), ElementsAre(Sent{HxEventKind::SystemExclusive, 77, m_body}));
    EXPECT_EQ(dynamic_cast<IMIDIPortAccessor&>(proxy()).portIdByName("77;Back", true), toQUuid(kOutputId));
}

// A transfer's paced send runs on a thread of its own under the memory's lock. Another program's port that
// comes or goes makes the editor read the port lists again, which stops sending until the ports are taken up
// again: no send may fall in between.
TEST_F(Midi, PortListsReadAgainNeverStopASendUnderTheMemorysLock)
{
    std::atomic<bool> done = false;
    std::atomic<int> refused = 0;
    std::thread pacer([&] {
        while (!done) {
            {
                const MemAPILock lock(&memory());
                refused += proxy().sendMIDI(m_message) ? 0 : 1;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    for (int time = 0; time < 10; ++time)
        notifyAndWait();
    done = true;
    pacer.join();
    EXPECT_EQ(refused, 0);
}

TEST_F(Midi, ARefreshStopsSendingAndARefusedChangeLeavesNoConnection)
{
    constexpr GUID kBusyId{3};
    m_host->plug({.id = kBusyId, .handle = 13, .output = true, .refuses = true});
    services().CS_refreshPorts();
    EXPECT_FALSE(proxy().sendMIDI(m_message));
    bindPorts();
    EXPECT_TRUE(proxy().sendMIDI(m_message));
    // Taking up the same ports again reuses their connections.
    EXPECT_THAT(m_host->takeConnects(), IsEmpty());

    proxy().setPorts({toQUuid(kInputId), toQUuid(kBusyId)}, 0);
    EXPECT_FALSE(proxy().sendMIDI(m_message));
    m_editor->component().Uninitialise();
    // The refused change is followed by a disconnect of the old output, so neither output is
    // connected in the end.
    EXPECT_THAT(m_host->takeConnects(),
                ElementsAre(TestHost::Connect{Change, kBusyId}, TestHost::Connect{Disconnect, kOutputId},
                            TestHost::Connect{Disconnect, kInputId}));
    EXPECT_EQ(feed({m_message}), 0U);
}

} // namespace
} // namespace test
