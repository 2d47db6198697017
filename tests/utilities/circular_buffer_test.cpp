/*
 * Checks a ring of eight bytes step by step against exact positions, and then as a pipe between
 * two threads. Both tests move more bytes than the ring holds, so the data has to wrap.
 */
#include "utilities/circular_buffer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <thread>

namespace {

TEST(CircularBuffer, TakesWhatFitsAndKeepsTheOrderAcrossTheWrap)
{
    const unsigned char bytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::array<unsigned char, 6> out{};
    CircularBuffer ring(8);
    EXPECT_EQ(ring.write(bytes, 10), 8);
    // A null target drops the bytes: the tail moves to 6. The next write of 4 wraps to head 4,
    // which leaves 2 + 4 = 6 bytes available.
    EXPECT_EQ(ring.read(nullptr, 6), 6);
    EXPECT_EQ(ring.write(bytes, 4), 4);

    EXPECT_EQ(ring.write(bytes, -1), 0);
    EXPECT_EQ(ring.read(out.data(), -1), 0);
    EXPECT_EQ(std::tuple(ring.head(), ring.tail(), ring.avail()), std::tuple(4, 6, 6));

    EXPECT_EQ(ring.contiguous(3), nullptr);
    EXPECT_THAT(ring.contiguous(2), testing::Pointee(6));
    EXPECT_EQ(ring.read(out.data(), 10), 6);
    EXPECT_THAT(out, testing::ElementsAre(6, 7, 0, 1, 2, 3));
    EXPECT_EQ(ring.contiguous(1), nullptr);
}

TEST(CircularBuffer, CarriesAStreamBetweenTwoThreads)
{
    constexpr long kLength = 5000;
    std::vector<unsigned char> sent(kLength);
    // A byte that is one lap of 8 off differs in value, because the pattern repeats only after
    // 251.
    std::ranges::generate(sent, [next = 0]() mutable { return next++ % 251; });

    CircularBuffer ring(8);
    const std::jthread writer([&] {
        for (long done = 0; done < kLength; std::this_thread::yield())
            done += ring.write(&sent[done], std::min(10L, kLength - done));
    });
    std::vector<unsigned char> received(kLength);
    for (long done = 0; done < kLength; std::this_thread::yield())
        done += ring.read(&received[done], 5);
    EXPECT_EQ(received, sent);
}

} // namespace
