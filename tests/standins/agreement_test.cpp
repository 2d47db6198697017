// The editor's maps and the simulated instrument come from the same tables, by code that shares nothing.

#include "console/description/conversions.h"
#include "console/description/prm_ctrl.h"
#include "standins/instrument/synthesizer.h"
#include "tests/support/recording_port.h"

#include <gmock/gmock.h>

namespace {

using instrument::wire::high;
using instrument::wire::mid;

// Holds the editor's map and the synthesizer side by side. An edit is made in the map, the
// messages that it transmits are fed to the synthesizer, and the bytes of both are then compared.
class Agreement : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_multi.open(CPrmCtrl::Kind::Multi));
        ASSERT_TRUE(m_voices.open(CPrmCtrl::Kind::Voice));
        m_multi.linkVoiceMap(m_voices);
        m_multi.setMidiOut(&m_port, CPrmCtrl::kInstrumentOutput);
        // Both sides start from the same bytes, so that a later difference can only come from an
        // edit.
        takeOver(m_multi, m_synthesizer.multi());
        m_multi.refreshBlocks();
    }

    // Matching bytes are not enough: in each test the synthesizer must also have understood every
    // message that it received.
    void TearDown() override { EXPECT_THAT(m_synthesizer.malformed(), testing::IsEmpty()); }

    static void takeOver(CPrmCtrl& map, const instrument::Patch& patch)
    {
        for (const auto& [start, bytes] : patch)
            ASSERT_TRUE(map.storeReceivedBlock(0, {high(start), mid(start), 0}, bytes));
    }

    void write(const Address& address, const Bytes& bytes)
    {
        m_multi.writeParam(0, address, bytes, {.applyLinks = true, .transmit = true});
        m_multi.applyParamCopy(0, address, bytes);
        // The synthesizer learns of the edit from the transmitted messages alone, so a link that
        // the map applies must be worked out by the synthesizer as well.
        for (const Bytes& message : m_port.take())
            m_synthesizer.receive(message);
    }

    std::vector<Address> parameters()
    {
        std::vector<Address> all;
        for (const auto& [start, bytes] : m_synthesizer.multi()) {
            // The step runs after the body, so all.back() is the parameter just added and its size
            // leads to the next: two bytes at low 4 are followed by low 6.
            for (std::size_t low = 0; low < bytes.size(); low += m_multi.paramBytes(0, all.back()).size()) {
                all.emplace_back(high(start), mid(start), low);
                // An address that the map does not know has no size to step by, so the walk cannot
                // go on.
                if (!m_multi.paramExists(0, all.back()))
                    throw std::logic_error("the map has no parameter at " + test::hexText(all.back()));
            }
        }
        return all;
    }

    /// The addresses at which the two differ.
    std::vector<std::string> differences()
    {
        std::vector<std::string> found;
        const instrument::Patch patch = m_synthesizer.multi();
        for (const Address& address : parameters()) {
            const ByteView own = m_multi.paramBytes(0, address);
            // A block is found by its start, with a low byte of 0; the parameter's own low byte is
            // then its offset within the block.
            const ByteView block = patch.at(instrument::wire::address(address.high(), address.mid(), 0));
            if (!std::ranges::equal(own, block.subspan(address.low(), own.size())))
                found.push_back(test::hexText(address));
        }
        return found;
    }

    instrument::Synthesizer m_synthesizer;
    test::RecordingPort m_port;
    CPrmCtrl m_multi;
    CPrmCtrl m_voices;
};

TEST_F(Agreement, BothEndsOfEveryRangeLeaveTheSameBytes)
{
    // The pointer to member picks the end of the range. The maxima are written over the state that
    // the minima left.
    for (const auto limit : {&BLKPRM_INFO::minimum, &BLKPRM_INFO::maximum}) {
        for (const Address& address : parameters())
            write(address, *m_multi.paramInfo(0, address).*limit);
        EXPECT_THAT(differences(), testing::IsEmpty());
    }
}

TEST_F(Agreement, EveryValueOfALinkSourceLeavesTheSameLinkedValues)
{
    int tried = 0;
    for (const Address& address : parameters()) {
        const BLKPRM_INFO info = *m_multi.paramInfo(0, address);
        // Parameters at 0x37 are left out here; the tests below write to some of them.
        if (info.link == BLKPRM::kNoLink || address.high() == 0x37)
            continue;
        const int last = bytesToValue(*m_multi.maxValue(0, address));
        // Both ends of the range are included, and tried counts values, not parameters.
        for (int value = bytesToValue(*m_multi.minValue(0, address)); value <= last; ++value, ++tried) {
            write(address, *m_multi.encodeValue(0, address, valueToBytes(value, info.byteCount)));
            ASSERT_THAT(differences(), testing::IsEmpty()) << test::hexText(address) << " = " << value;
        }
    }
    // Without this, the test would also pass if no parameter had a link and the loops checked
    // nothing.
    EXPECT_GT(tried, 40);
}

TEST_F(Agreement, TheArpeggioStaysWithTheSameParts)
{
    constexpr std::uint8_t kArpeggioOn = 0x7E;
    const auto switches = [](int part) { return Address(0x37, part, 0x1F); };
    const auto channel = [](int part) { return Address(0x37, part, 0x04); };
    // Part 2 is set to channel 1 before it is switched on, and part 1 goes to channel 9
    // afterwards. All three parts were written the same switches, yet only part 2 has the bit at
    // the end.
    const std::pair<Address, std::uint8_t> steps[] = {
        {switches(0), kArpeggioOn},
        {switches(1), kArpeggioOn},
        {channel(2), 1},
        {switches(2), kArpeggioOn},
        {channel(1), 9},
    };
    for (const auto& [address, value] : steps) {
        write(address, {value});
        EXPECT_THAT(differences(), testing::IsEmpty()) << test::hexText(address);
    }
    for (int part = 0; part < 3; ++part)
        EXPECT_EQ(m_multi.partBit(part, 1), part == 2) << part;
}

TEST_F(Agreement, AProgramChangeCopiesTheSameValuesFromEveryBank)
{
    constexpr std::uint8_t kProgram = 1;
    const instrument::Patch before = m_synthesizer.multi();
    for (const instrument::model::Bank& bank : instrument::model::banks()) {
        takeOver(m_voices, m_synthesizer.patch(bank.frame, kProgram));
        // The slot counts from the first bank's frame, which is slot 0. The map copies from these
        // voices, the synthesizer from its own patches.
        ASSERT_TRUE(m_voices.storeEditBuffer(bank.frame - instrument::kFirstBankFrame, kProgram));

        write({0x37, 5, 0x00}, {bank.msb});
        write({0x37, 5, 0x01}, {bank.lsb});
        // The program is written last, when both bank bytes already name this bank.
        write({0x37, 5, 0x02}, {kProgram});
        EXPECT_THAT(differences(), testing::IsEmpty()) << "frame " << int{bank.frame};
    }
    // Two sides that both ignored the program change would agree as well, so the test also asks
    // that something has changed.
    EXPECT_TRUE(m_multi.takeChanged());
    EXPECT_NE(m_synthesizer.multi(), before);
}

} // namespace
