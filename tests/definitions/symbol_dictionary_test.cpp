#include "console/description/symbol_dictionary.h"

#include <gtest/gtest.h>

namespace {

constexpr SymbolAddress kUntouched{0xAAAA, 0xAA, 0xAA};

std::size_t rowCount(const SymbolDictionary& dictionary)
{
    std::size_t count = 0;
    for (const auto& [name, rows] : dictionary)
        count += rows.size();
    return count;
}

TEST(SymbolDictionary, HoldsEveryTableAndRow)
{
    EXPECT_EQ(multiBlockSymbols().size(), 9u);
    EXPECT_EQ(rowCount(multiBlockSymbols()), 228u);
    EXPECT_EQ(voiceBlockSymbols().size(), 45u);
    EXPECT_EQ(rowCount(voiceBlockSymbols()), 847u);

    const PRM_SYMBOL level = voiceBlockSymbols().at("kNormalElementAmplitude").front();
    EXPECT_EQ(level.name, "kNrmElmLevel");
    EXPECT_EQ(level.word, 0x41);
    EXPECT_EQ(level.offset, 0x20);
}

TEST(SymbolDictionary, FindsRowsOfTheMultiByTheirExactNames)
{
    const struct {
        std::string_view table;
        std::optional<std::string_view> parameter;
        SymbolAddress address;
    } cases[] = {
        {"kCommon", "kCommInsertPartSw", {0x3600, 0x60, 1}},
        {"kCommon", "kCommMultiName10", {0x3600, 0x09, 1}},
        {"kCommon", std::nullopt, {0, 0, 1}},
        {"kMixPart", "kPartRcvSw1", {0x37, 0x1F, 1}},
        {"kEditorSwitches", "kPartInsert", {1, 0x02, 1}},
        {"kEditorSwitches", "kPartFootCtrl1Sw", {2, 0x12, 1}},
        {"kmixpart", "kPartVolume", kUntouched},
        {"kNormalCommon", "kNrmComVolume", kUntouched},
        {"kCommon", "kCommMultiName", kUntouched},
        {"kCommon", "", kUntouched},
    };
    acquireSymbolMap();
    for (const auto& [table, parameter, address] : cases) {
        SCOPED_TRACE(testing::Message() << table << '/' << parameter.value_or("(none)"));
        SymbolAddress found = kUntouched;
        EXPECT_EQ(lookupSymbol(found, table, parameter), address != kUntouched);
        EXPECT_EQ(found, address);
    }
    releaseSymbolMap();
}

TEST(SymbolDictionary, AnswersOnlyWhileSomebodyHoldsAUse)
{
    SymbolAddress found = kUntouched;
    EXPECT_FALSE(lookupSymbol(found, "kMixPart"));
    EXPECT_EQ(found, kUntouched);
    EXPECT_EQ(releaseSymbolMap(), 0);

    EXPECT_EQ(acquireSymbolMap(), 1);
    EXPECT_EQ(acquireSymbolMap(), 2);
    EXPECT_EQ(releaseSymbolMap(), 1);
    EXPECT_TRUE(lookupSymbol(found, "kMixPart"));
    EXPECT_EQ(releaseSymbolMap(), 0);
    EXPECT_FALSE(lookupSymbol(found, "kMixPart"));
}

} // namespace
