/*
 * Sends raw messages to an instrument::Synthesizer and checks the dumps that come back, down to
 * single bytes. The synthesizer takes its time from the fixture's m_now, which moves only when a
 * test adds to it, so delays are tried without real waiting. Requests go through answersTo, often
 * by way of frame, and the answers are collected three seconds later on that clock. A fault set
 * with setFault holds for the requests that follow until another one is set.
 */
#include "standins/instrument/synthesizer.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using namespace std::chrono_literals;
using instrument::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Four bytes of heading, two of count and three of address come before the data; a checksum and
// 0xF7 come after it, which makes 11 bytes around the data.
constexpr std::size_t kDataStart = 9;
constexpr std::size_t kDumpOverhead = 11;

// Adds up count, address, data and checksum, without the closing 0xF7. The header of frame 0x60
// gives 0x0E + 0x60 + 0x12 = 128, which leaves no remainder.
bool sumIsRight(const Bytes& dump)
{
    return std::accumulate(dump.begin() + 4, dump.end() - 1, 0) % 128 == 0;
}

// The count covers the data alone, so a header or footer, 11 bytes long, has to say zero.
bool countIsRight(const Bytes& dump)
{
    return dump[4] * 256U + dump[5] == dump.size() - kDumpOverhead;
}

class Instrument : public testing::Test {
protected:
    /// What comes within the editor's patience.
    std::vector<Bytes> answersTo(const Bytes& message)
    {
        m_synthesizer.receive(message);
        // No answer may come at the very instant of the request; the clock has to move first.
        EXPECT_THAT(m_synthesizer.takeAnswers(), IsEmpty());
        m_now += 3s;
        return m_synthesizer.takeAnswers();
    }

    std::vector<Bytes> frame(std::uint8_t middle, std::uint8_t number = 0)
    {
        return answersTo({0xF0, 0x7D, 0x20, 0x4B, 0x0E, middle, number, 0xF7});
    }

    // Declared before the synthesizer, so that the clock handed to it can be read from its
    // construction on.
    instrument::Synthesizer::Time m_now;
    instrument::Synthesizer m_synthesizer{[this] { return m_now; }};
};

TEST_F(Instrument, EveryKindOfFrameComesWholeAndSound)
{
    m_synthesizer.setFault(Fault::Slow);
    for (const auto& [middle, blocks] :
         {std::pair{0x60, 32}, {0x40, 25}, {0x42, 300}, {0x43, 10}, {0x0F, 25}}) {
        const std::vector<Bytes> dumps = frame(middle);
        // A header and a footer stand around the blocks, so 32 blocks make 34 dumps.
        ASSERT_THAT(dumps, SizeIs(blocks + 2));
        EXPECT_THAT(dumps, testing::Each(testing::Truly(sumIsRight)));
        EXPECT_THAT(dumps, testing::Each(testing::Truly(countIsRight)));
        EXPECT_THAT(ByteView(dumps.back()).subspan(6, 3), ElementsAre(0x0F, middle, 0x00));
    }
    EXPECT_EQ(frame(0x60).front(), (Bytes{0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x00, 0x0E, 0x60, 0x00, 0x12, 0xF7}));
    EXPECT_EQ(answersTo({0xF0, 0x7D, 0x20, 0x4B, 0x12, 0x60, 0x00, 0x1E, 0xF7}), frame(0x60));
    EXPECT_THAT(frame(0x2F), IsEmpty()) << "no drum voice is being edited";
    EXPECT_THAT(m_synthesizer.malformed(), IsEmpty());
}

TEST_F(Instrument, AnswersOnlyItsOwnDeviceNumber)
{
    m_synthesizer.setDeviceNumber(5);
    // frame asks device 0, so number 5 keeps silent; the identity request below names 5 and is
    // answered.
    EXPECT_THAT(frame(0x60), IsEmpty());
    EXPECT_THAT(
        answersTo({0xF0, 0x7E, 0x05, 0x06, 0x01, 0xF7}),
        ElementsAre(Bytes{0xF0, 0x7E, 0x05, 0x06, 0x02, 0x7D, 0x00, 0x4B, 0x01, 0, 0, 0, 0, 0x01, 0xF7}));
    EXPECT_THAT(m_synthesizer.malformed(), IsEmpty());
}

TEST_F(Instrument, AFrameIsStoredAtItsFooterAndNotAtAllAfterABadSum)
{
    const std::vector<Bytes> original = frame(0x60);
    const instrument::Patch stored = m_synthesizer.multi();
    // The flipped bit makes the multi differ from the frame sent below, so that storing the frame
    // shows.
    ASSERT_TRUE(m_synthesizer.setMultiByte(0, *m_synthesizer.multiByte(0) ^ 1));
    const instrument::Patch edited = m_synthesizer.multi();

    std::vector<Bytes> damaged = original;
    // The data changes by one bit and the checksum stays, so this dump alone is refused, while the
    // footer still arrives.
    damaged[20][kDataStart] ^= 1;
    for (const Bytes& dump : damaged)
        m_synthesizer.receive(dump);
    EXPECT_THAT(m_synthesizer.malformed(), ElementsAre(testing::StartsWith("bad checksum")));

    // The multi is compared before each dump, the first included: the damaged frame stored
    // nothing, and this one stores nothing until its footer is in.
    for (const Bytes& dump : original) {
        EXPECT_EQ(m_synthesizer.multi(), edited);
        m_synthesizer.receive(dump);
    }
    EXPECT_EQ(m_synthesizer.multi(), stored);
}

TEST_F(Instrument, AMalformedMessageIsCountedAndChangesNothing)
{
    const instrument::Patch before = m_synthesizer.multi();
    // Each is wrong in its own way. The first has a data byte above 0x7F; the sixth has a right
    // sum (2 + 1 + 0x7D = 128) but counts two data bytes where there is one.
    const Bytes messages[] = {
        {0xF0, 0x7D, 0x10, 0x4B, 0x00, 0x00, 0x00, 0x80, 0xF7},
        {0xF0, 0x7D, 0x10, 0x4B, 0x00, 0x00, 0x00, 0x01, 0x02, 0xF7},
        {0xF0, 0x7D, 0x10, 0x4B, 0x55, 0x00, 0x00, 0x01, 0xF7},
        {0xF0, 0x7D, 0x10, 0x4B, 0x36, 0x01, 0x01, 0x01, 0xF7},
        {0xF0, 0x7D, 0x10, 0x4B, 0x00, 0xF7},
        {0xF0, 0x7D, 0x00, 0x4B, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x7D, 0xF7},
        {0xF0, 0x7D, 0x20, 0x4B, 0x0E, 0x42, 0x20, 0xF7},
    };
    for (const Bytes& message : messages)
        EXPECT_THAT(answersTo(message), IsEmpty());
    EXPECT_THAT(m_synthesizer.malformed(), SizeIs(std::size(messages)));
    EXPECT_EQ(m_synthesizer.multi(), before);

    m_synthesizer.setRecording(false);
    m_synthesizer.receive(messages[0]);
    EXPECT_THAT(m_synthesizer.malformed(), SizeIs(std::size(messages) + 1)) << "counted without recording";
    EXPECT_THAT(m_synthesizer.received(), SizeIs(std::size(messages)));
}

TEST_F(Instrument, EachFaultSpoilsAFrameInItsOwnWay)
{
    // A sound frame has 34 dumps. A dropped block leaves 33 with right sums and counts, so only
    // their number gives it away.
    const struct {
        Fault fault;
        std::size_t dumps;
        long badSums;
        long badCounts;
    } cases[] = {
        {Fault::Silent, 0, 0, 0},    {Fault::StopMidway, 17, 0, 0}, {Fault::BadChecksum, 34, 1, 0},
        {Fault::BadCount, 34, 0, 1}, {Fault::DropBlock, 33, 0, 0},  {Fault::RepeatFrame, 68, 0, 0},
    };
    for (const auto& [fault, count, badSums, badCounts] : cases) {
        m_synthesizer.setFault(fault);
        const std::vector<Bytes> dumps = frame(0x60);
        EXPECT_THAT(dumps, SizeIs(count));
        EXPECT_EQ(std::ranges::count_if(dumps, std::not_fn(sumIsRight)), badSums);
        EXPECT_EQ(std::ranges::count_if(dumps, std::not_fn(countIsRight)), badCounts);
    }
}

TEST_F(Instrument, ARepeatedBlockTakesThePlaceOfTheNext)
{
    // Packs the three address bytes into one number: 0x37, 0x05, 0x00 become 0x370500.
    const auto addresses = [](const std::vector<Bytes>& dumps) {
        std::vector<std::uint32_t> found;
        for (const Bytes& dump : dumps)
            found.push_back(dump.at(6) << 16 | dump.at(7) << 8 | dump.at(8));
        return found;
    };
    const std::vector<std::uint32_t> whole = addresses(frame(0x60));
    const auto repeated = std::ranges::find(whole, 0x370500U);
    ASSERT_NE(repeated, whole.end());

    std::vector<std::uint32_t> expected = whole;
    expected[repeated - whole.begin() + 1] = 0x370500;
    m_synthesizer.setFault(Fault::RepeatBlock, 0x370500);
    const std::vector<Bytes> dumps = frame(0x60);
    EXPECT_EQ(addresses(dumps), expected);
    EXPECT_THAT(dumps, testing::Each(testing::Truly(sumIsRight)));

    // Without a block named, the middle one is lost to the one before it.
    m_synthesizer.setFault(Fault::RepeatBlock);
    const std::vector<std::uint32_t> spoilt = addresses(frame(0x60));
    // With 34 dumps this is 1 + 32 / 2 = 17, counted from the header at 0; dump 17 then repeats
    // the address of dump 16.
    const std::size_t middle = 1 + (whole.size() - 2) / 2;
    EXPECT_EQ(spoilt[middle], whole[middle - 1]);
    EXPECT_EQ(std::ranges::count(spoilt, whole[middle]), 0);
}

TEST_F(Instrument, TheIdentityCanComeFromAnotherDeviceOrTooLate)
{
    const Bytes request = {0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7};
    m_synthesizer.setFault(Fault::OtherDeviceNumber);
    EXPECT_EQ(answersTo(request).at(0).at(2), 0x01);

    m_synthesizer.setFault(Fault::LateIdentity);
    // Three seconds are too few for this fault, but six in all bring exactly one answer.
    EXPECT_THAT(answersTo(request), IsEmpty());
    m_now += 3s;
    EXPECT_THAT(m_synthesizer.takeAnswers(), SizeIs(1));
}

} // namespace
