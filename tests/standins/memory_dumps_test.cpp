#include "standins/instrument/memory_dumps.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using instrument::Memory;
namespace model = instrument::model;

/// The dumps one by one, each with its end.
std::vector<Bytes> split(const Bytes& dumps)
{
    std::vector<Bytes> messages(1);
    for (const std::uint8_t byte : dumps) {
        messages.back().push_back(byte);
        if (byte == 0xF7)
            messages.emplace_back();
    }
    messages.pop_back();
    return messages;
}

Bytes joined(const std::vector<Bytes>& messages)
{
    Bytes bytes;
    for (const Bytes& message : messages)
        bytes.insert(bytes.end(), message.begin(), message.end());
    return bytes;
}

// A byte changed in the last multi or voice of every memory comes back, so no frame is left out on either
// side.
TEST(MemoryDumps, EveryFrameOfEveryMemoryComesBack)
{
    Memory edited;
    for (const model::Memory& kind : model::memories()) {
        instrument::Patch& last = *edited.patch(kind.frame, static_cast<int>(kind.contents.size()) - 1);
        last.rbegin()->second.back() ^= 1;
    }

    const std::optional<Memory> restored = instrument::memoryFromDumps(instrument::dumpsOf(edited));
    ASSERT_TRUE(restored.has_value());
    const Memory powerOn;
    for (const model::Memory& kind : model::memories()) {
        for (int number = 0; number < std::ssize(kind.contents); ++number) {
            EXPECT_EQ(*restored->patch(kind.frame, number), *edited.patch(kind.frame, number))
                << int(kind.frame) << ' ' << number;
        }
        const int last = static_cast<int>(kind.contents.size()) - 1;
        EXPECT_NE(*restored->patch(kind.frame, last), *powerOn.patch(kind.frame, last)) << int(kind.frame);
    }
}

// Each is made of sound dumps, so only their order and number tell that something is missing or too much.
TEST(MemoryDumps, WholeDumpsLeftOutOrAddedAreRefused)
{
    const std::vector<Bytes> whole = split(instrument::dumpsOf(Memory()));
    ASSERT_TRUE(instrument::memoryFromDumps(joined(whole)).has_value());

    std::vector<Bytes> lastOneMissing = whole;
    lastOneMissing.pop_back();
    std::vector<Bytes> oneInsideMissing = whole;
    oneInsideMissing.erase(oneInsideMissing.begin() + std::ssize(whole) / 2);
    std::vector<Bytes> twoSwapped = whole;
    std::swap(twoSwapped[1], twoSwapped[2]);
    std::vector<Bytes> oneMore = whole;
    oneMore.push_back(whole.front());
    for (const auto& damaged : {lastOneMissing, oneInsideMissing, twoSwapped, oneMore})
        EXPECT_FALSE(instrument::memoryFromDumps(joined(damaged)).has_value());
}

} // namespace
