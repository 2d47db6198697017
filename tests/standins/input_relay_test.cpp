#include "standins/host/input_relay.h"
#include "standins/host/relay_inlet.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace standin;

/// A message that tells its number and is `size` bytes long.
Bytes numbered(std::uint32_t number, std::size_t size)
{
    Bytes message(size, static_cast<std::uint8_t>(number));
    for (std::size_t byte = 0; byte < std::min<std::size_t>(size, 4); ++byte)
        message[byte] = static_cast<std::uint8_t>(number >> (8 * byte));
    return message;
}

TEST(MessageRing, WholeMessagesComeOutInOrderAcrossTheEndOfTheStore)
{
    constexpr std::size_t kRoom = 64;
    MessageRing ring(kRoom);
    Bytes taken;
    EXPECT_FALSE(ring.pop(taken));

    std::uint32_t pushed = 0;
    std::uint32_t popped = 0;
    for (int round = 0; round < 200; ++round) {
        // Sizes that do not divide the room, so that both lengths and bytes wrap.
        const std::size_t size = 4 + (round * 7) % 23;
        while (ring.push(numbered(pushed, size)))
            ++pushed;
        ASSERT_GT(pushed, popped) << "round " << round;
        ASSERT_TRUE(ring.pop(taken));
        ASSERT_EQ(taken, numbered(popped, taken.size()));
        ++popped;
    }
    while (ring.pop(taken))
        ++popped;
    EXPECT_EQ(popped, pushed);
    EXPECT_TRUE(ring.push({}));
    ASSERT_TRUE(ring.pop(taken));
    EXPECT_TRUE(taken.empty());
    // A message takes its size and four bytes more.
    EXPECT_FALSE(ring.push(Bytes(kRoom - 3)));
    EXPECT_TRUE(ring.push(Bytes(kRoom - 4)));
    EXPECT_FALSE(ring.push({}));
}

TEST(MessageRing, AWriterAndAReaderOnTwoThreadsLoseAndReorderNothing)
{
    constexpr std::uint32_t kMessages = 100'000;
    MessageRing ring(1024);
    std::thread writer([&] {
        for (std::uint32_t number = 0; number < kMessages; ++number) {
            while (!ring.push(numbered(number, 4 + number % 61)))
                std::this_thread::yield();
        }
    });
    Bytes taken;
    std::uint32_t expected = 0;
    while (expected < kMessages) {
        if (!ring.pop(taken)) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(taken, numbered(expected, 4 + expected % 61));
        ++expected;
    }
    writer.join();
}

/// A receiver that takes nothing until it is let go.
class HeldReceiver {
public:
    MidiPort::Receiver receiver()
    {
        return [this](ByteView message) {
            std::unique_lock lock(m_mutex);
            m_free.wait(lock, [this] { return m_letGo; });
            m_received.emplace_back(message.begin(), message.end());
        };
    }

    void letGo()
    {
        const std::scoped_lock lock(m_mutex);
        m_letGo = true;
        m_free.notify_all();
    }

    std::vector<Bytes> received()
    {
        const std::scoped_lock lock(m_mutex);
        return m_received;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    bool m_letGo = false;
    std::vector<Bytes> m_received;
};

TEST(InputRelay, AReceiverThatIsHeldUpNeverKeepsTheArrivingThreadWaiting)
{
    constexpr std::size_t kSize = 1024;
    constexpr std::uint32_t kMessages = 2 * InputRelay::kRoom / kSize;
    HeldReceiver held;
    testing::internal::CaptureStderr();
    {
        InputRelay relay("cable (JACK)", held.receiver());
        std::atomic<bool> arrived = false;
        std::thread arriving([&] {
            for (std::uint32_t number = 0; number < kMessages; ++number)
                relay.arrive(numbered(number, kSize));
            arrived = true;
        });
        EXPECT_TRUE(test::waitUntil([&] { return arrived.load(); }));
        held.letGo();
        arriving.join();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "marlo-host: MIDI from cable (JACK) came faster than it could be taken: messages are lost\n");

    // What had room is handed on whole and in order; the first is held by the receiver, not by the ring.
    const std::vector<Bytes> received = held.received();
    ASSERT_GE(received.size(), InputRelay::kRoom / (kSize + 4));
    ASSERT_LT(received.size(), kMessages);
    for (std::uint32_t number = 0; number < received.size(); ++number)
        ASSERT_EQ(received[number], numbered(number, kSize));
}

// What a client abandoned with its server keeps is the inlet: once closed, it leads none of the messages that
// go on arriving to the relay, which can then go (the sanitizers see any touch of it).
TEST(InputRelay, AClosedInletLetsTheRelayGoWhileMessagesGoOnArriving)
{
    std::mutex mutex;
    std::vector<Bytes> received;
    auto relay = std::make_unique<InputRelay>("cable (JACK)", [&](ByteView message) {
        const std::scoped_lock lock(mutex);
        received.emplace_back(message.begin(), message.end());
    });
    RelayInlet inlet(*relay);
    std::atomic<std::uint32_t> arrived = 0;
    std::atomic<bool> ending = false;
    std::thread arriving([&] {
        for (std::uint32_t number = 0; !ending; ++number) {
            inlet.arrive(numbered(number, 16));
            arrived = number + 1;
        }
    });
    ASSERT_TRUE(test::waitUntil([&] { return arrived > 1000; }));
    const std::uint32_t beforeClosing = arrived;
    ASSERT_TRUE(inlet.close());
    // The one call that may have been inside counts itself only after it has left.
    const std::uint32_t afterClosing = arrived + 1;
    relay.reset();
    EXPECT_TRUE(test::waitUntil([&] { return arrived > afterClosing + 1000; }));
    ending = true;
    arriving.join();

    // What came before the inlet closed is handed on, whole and in order; nothing after.
    const std::scoped_lock lock(mutex);
    ASSERT_GE(received.size(), beforeClosing);
    ASSERT_LE(received.size(), afterClosing);
    for (std::uint32_t number = 0; number < received.size(); ++number)
        ASSERT_EQ(received[number], numbered(number, 16));
}

} // namespace
