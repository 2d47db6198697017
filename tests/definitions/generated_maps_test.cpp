#include "console/description/blk_adrs.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/prm_ctrl.h"
#include "console/description/symbol_dictionary.h"
#include "console/service/bulk.h"
#include "tests/support/build_folders.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

namespace {

constexpr int kType = 0;
constexpr int kHidden = -1;
constexpr int kFirstFileStyle = 100;
constexpr int kLastPresetArpeggio = 1786;
constexpr int kLastArpeggio = 16383;

Address addressOf(const PRM_SYMBOL& row, int instance = 0)
{
    return row.word > 0xFF ? Address(row.word >> 8, row.word, row.offset)
                           : Address(row.word, instance, row.offset);
}

Address addressOf(std::string_view table, std::string_view symbol, int instance = 0)
{
    for (const PRM_SYMBOL& row : multiBlockSymbols().at(table)) {
        if (row.name == symbol)
            return addressOf(row, instance);
    }
    throw std::out_of_range(std::string(symbol));
}

Bytes valueBytes(int value, int count)
{
    Bytes bytes;
    while (count--)
        bytes.push_back(static_cast<std::uint8_t>(value >> 8 * count));
    return bytes;
}

class GeneratedMaps : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(multi.open(CPrmCtrl::Kind::Multi));
        ASSERT_TRUE(voices.open(CPrmCtrl::Kind::Voice));
        multi.linkVoiceMap(voices);
        multi.refreshBlocks();
    }

    BLKPRM_INFO info(const Address& address) const { return multi.paramInfo(kType, address).value(); }
    int minimum(const Address& at) const { return CPrmCtrl::bytesToValue(multi.minValue(kType, at).value()); }
    int maximum(const Address& at) const { return CPrmCtrl::bytesToValue(multi.maxValue(kType, at).value()); }

    int value(const Address& address) const
    {
        const Bytes stored = multi.readParamBytes(kType, address).value();
        return CPrmCtrl::bytesToValue(multi.decodeValue(kType, address, stored).value());
    }

    QString text(const Address& address, int value) const
    {
        return multi.valueText(kType, address, valueBytes(value, info(address).byteCount))
            .value_or(QString());
    }

    void set(const Address& address, int value)
    {
        const auto stored = multi.encodeValue(kType, address, valueBytes(value, info(address).byteCount));
        multi.writeParam(kType, address, stored.value(), {.applyLinks = true});
    }

    /// What a widget needs: a range that holds the value, and a text wherever the file promises one.
    void expectUsable(const Address& address) const
    {
        const int lowest = minimum(address);
        const int highest = maximum(address);
        EXPECT_LT(lowest, highest);
        EXPECT_GE(value(address), lowest);
        EXPECT_LE(value(address), highest);
        if (info(address).displayStyle < kFirstFileStyle)
            return;
        for (int each = lowest; each <= (highest == kLastArpeggio ? kLastPresetArpeggio : highest); ++each)
            ASSERT_FALSE(text(address, each).isEmpty()) << "value " << each;
    }

    CPrmCtrl voices;
    CPrmCtrl multi;
};

TEST_F(GeneratedMaps, EverySymbolOfTheMultiIsAUsableParameter)
{
    for (const auto& [table, rows] : multiBlockSymbols()) {
        if (table == "kEditorSwitches")
            continue;
        for (const PRM_SYMBOL& row : rows) {
            SCOPED_TRACE(row.name);
            const Address address = addressOf(row, table == "kMixPart" ? 15 : 0);
            ASSERT_TRUE(multi.paramExists(kType, address));
            expectUsable(address);
            const bool ofAnEffectType = row.name.find("Param") != std::string_view::npos;
            EXPECT_TRUE(ofAnEffectType || info(address).displayStyle != kHidden);
        }
    }
    EXPECT_EQ(text(addressOf("kMixPart", "kPartNoteLmtLo"), 60), "C3");
    EXPECT_EQ(text(addressOf("kMixPart", "kPartDetune"), 131), "+0.3");
}

TEST_F(GeneratedMaps, EveryEffectTypeHasUsableParameters)
{
    for (const auto* table : {"kCommonReverb", "kCommonChorus", "kCommonInsA", "kCommonMasterEF"}) {
        const auto rows = multiBlockSymbols().at(table);
        const Address type = addressOf(rows.front());
        const int defaultType = value(type);
        const Bytes defaults = multi.readParamBytes(kType, addressOf(rows[1])).value();
        for (int each = minimum(type); each <= maximum(type); ++each) {
            set(type, each);
            for (const PRM_SYMBOL& row : rows.subspan(1, 16)) {
                SCOPED_TRACE(text(type, each).toStdString() + ", " + std::string(row.name));
                expectUsable(addressOf(row));
            }
        }
        set(type, defaultType);
        EXPECT_EQ(multi.readParamBytes(kType, addressOf(rows[1])), defaults) << table;
    }

    const Address first = addressOf("kCommonReverb", "kRevParam1");
    const Address seventh = addressOf("kCommonReverb", "kRevParam7");
    EXPECT_EQ(info(seventh).name, "Early");
    set(addressOf("kCommonReverb", "kRevType"), 10);
    EXPECT_EQ(info(first).name, "Length");
    EXPECT_EQ(text(first, value(first)), "180 ms");
    EXPECT_EQ(info(seventh).displayStyle, kHidden);
}

TEST_F(GeneratedMaps, TheLowShapeGivesTheLowFrequencyItsRange)
{
    const Address frequency = addressOf("kCommonEQ", "kEQFreq1");
    EXPECT_EQ(text(frequency, minimum(frequency)), "0.032");
    set(addressOf("kCommonEQ", "kEQShape1"), 1);
    EXPECT_EQ(text(frequency, minimum(frequency)), "0.063");
    expectUsable(frequency);
}

TEST_F(GeneratedMaps, ADrumBankHidesParametersOfItsPartAndKeepsTheirValues)
{
    constexpr int kPart = 9;
    const Address lsb = addressOf("kMixPart", "kPartBankSelLSB", kPart);
    const Address glide = addressOf("kMixPart", "kPartPortamentoTime", kPart);
    set(glide, 77);

    set(lsb, 48);
    EXPECT_EQ(info(glide).displayStyle, kHidden);
    EXPECT_NE(info(addressOf("kMixPart", "kPartPortamentoTime", 0)).displayStyle, kHidden);
    set(lsb, 16);
    EXPECT_NE(info(glide).displayStyle, kHidden);
    EXPECT_EQ(value(glide), 77);
}

TEST_F(GeneratedMaps, APartTakesOverTheSendsOfItsVoice)
{
    constexpr int kDrumUser = 2;
    const Address drumReverbSend = addressOf(voiceBlockSymbols().at("kDrumCommon")[3]);
    voices.writeParam(kType, drumReverbSend, Bytes{99});
    ASSERT_TRUE(voices.storeEditBuffer(kDrumUser, 5));

    set(addressOf("kMixPart", "kPartBankSelLSB", 3), 49);
    EXPECT_TRUE(multi.applyParamCopy(kType, addressOf("kMixPart", "kPartPrgNo", 3), Bytes{5}));
    EXPECT_EQ(value(addressOf("kMixPart", "kPartRevSend", 3)), 99);
    EXPECT_FALSE(multi.resendCopyParams()) << "a part's bank is not listed";
}

TEST_F(GeneratedMaps, DumpsAndVoiceListsHaveTheShapeThatTheEditorExpects)
{
    EXPECT_EQ(multi.categoryCount(), 1);
    EXPECT_EQ(multi.blockAddresses().addressCount(0), 32);
    EXPECT_EQ(voices.categoryCount(), 16);
    EXPECT_EQ(voices.blockAddresses().addressCount(0), 25);
    EXPECT_EQ(voices.blockAddresses().addressCount(1), 300);
    EXPECT_EQ(voices.blockAddresses().addressCount(2), 10);
    EXPECT_EQ(voices.bulk().bulkRequestCount(), voices.bulk().bulkOutCount());

    EXPECT_EQ(voices.libHeaderText(1, 2, 0, 31), "Init Drums");
    EXPECT_EQ(voices.libHeaderText(1, 2, 1, 31), " 32");
    EXPECT_EQ(voices.libHeaderText(1, 2, 2, 31), "--");
}

TEST_F(GeneratedMaps, EachOfTheSevenBoardsBringsItsOwnControls)
{
    const Address slot(0x36, 0x20, 0x00);
    ASSERT_EQ(multi.boards().boardCount(), 7);
    for (int board = 0; board < 7; ++board) {
        const PLUGIN_BOARD_DATA& data = *multi.boards().boardInfo(board);
        SCOPED_TRACE(data.name.toStdString());
        EXPECT_EQ(multi.decodeValue(kType, slot, data.identity()), valueBytes(board + 1, 3));
        EXPECT_EQ(voices.valueText(kType, Address(0x4C, 0x20, 0x40), data.identity()), data.name);

        multi.selectPluginBoard(board, false);
        for (int control = 0; control < 6; ++control) {
            const Address address(0x3A, 2, control);
            EXPECT_FALSE(info(address).name.startsWith("Ctrl"));
            expectUsable(address);
        }
    }
}

TEST_F(GeneratedMaps, OpeningAgainGivesTheSameTablesAndSelectsNoBoard)
{
    const auto counts = [this] {
        return std::array{multi.blockTable().blockCount(), multi.displayStyleCount(),
                          multi.assignStyleCount(), multi.boards().boardCount(), multi.categoryCount()};
    };
    const auto before = counts();
    multi.selectPluginBoard(0, false);
    ASSERT_TRUE(multi.open(CPrmCtrl::Kind::Multi));
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(info({0x3A, 0, 0}).name, "Ctrl 1");
}

TEST(ContainerSample, BothMapsOpen)
{
    const auto folder = QString::fromStdString(test::buildFolder() / "generated/container_sample");
    EXPECT_TRUE(CPrmCtrl().open(CPrmCtrl::Kind::Multi, folder));
    EXPECT_TRUE(CPrmCtrl().open(CPrmCtrl::Kind::Voice, folder));
}

} // namespace
