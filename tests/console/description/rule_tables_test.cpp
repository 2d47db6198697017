/*
 * Loads short section texts into the description tables and compares lookups with the lines of the
 * text. Each text goes to a new path through file, and tables that read typed addresses get the
 * types from m_formats. The helper edited changes one place of a good text, so a different outcome
 * can be put down to that place. Some tables refuse a faulty text, others load it and drop rules
 * or entries.
 */
#include "console/description/bulk_tables.h"
#include "console/description/copy_blk_info.h"
#include "console/description/copy_prm_info.h"
#include "console/description/hdr.h"
#include "tests/console/description/snippet_test.h"
#include "tests/support/printers.h"

namespace {

using RuleTables = SnippetTest;

TEST_F(RuleTables, BlockListsKeepTheirOrderAndNeedKnownTypes)
{
    const std::string text =
        "[bank_block_adrs_list]\nsize=1\n0=Voice\n[Voice]\nsize=2\n0=0,410100\n1=0,400000\n";
    CBlkAdrs lists;
    lists.setMidiFormat(m_formats);
    ASSERT_TRUE(lists.load(file(text)));
    EXPECT_EQ(lists.addressCount(0), 2);
    EXPECT_EQ(lists.address(0, 1), (LIBVCEDATA_ADRS{0, {0x40, 0, 0}}));
    EXPECT_FALSE(lists.address(0, 2));
    EXPECT_EQ(lists.addressCount(-1), 0);
    // kFormatSections defines type 0 alone, so type 1 on a single line is enough to refuse the
    // whole load.
    EXPECT_FALSE(lists.load(file(edited(text, {"1=0,", "1=1,"}))));
}

TEST_F(RuleTables, MemoryDescriptionsEndAtTheFirstFaultyOne)
{
    const std::string entry = "trigger_size=1\nblk_size=1\ntrigger0=5\n0=0,400000\nMemoryOffsetSize=64\n";
    CCopyBlkInfo info;
    info.attachMap(m_formats);
    EXPECT_TRUE(info.load(file("[PrmCopyInfo0]\n" + entry + "[PrmCopyInfo1]\nMemoryMaxSize=8\n" + entry
                               + "[PrmCopyInfo2]\nblk_size=0\n[PrmCopyInfo3]\nMemoryMaxSize=8\n" + entry)));
    // Section 0 gives MemoryOffsetSize=64 but no MemoryMaxSize and answers 0; section 1 gives both
    // and answers 64. Section 2 has no blocks and ends the list, so the well-formed section 3
    // answers 0 too, though load returned true.
    EXPECT_EQ(info.memoryOffset(0), 0);
    EXPECT_EQ(info.memoryOffset(1), 64);
    EXPECT_EQ(info.memoryOffset(3), 0);
}

TEST_F(RuleTables, CopyRulesMoveToTheirRepeatAndVanishAtAnyFault)
{
    const std::string text =
        "[PrmCopyInfo]\nrepeat_cnt=16\nrepeat_address=0,000100\n"
        "BankMSB=0,00FF00\nBankLSB=0,370001\nTrigger=0,370002\n"
        "bank_size=3\n0=3F,08,4,Normal\n1=3F,20,7,Drum\n2=3F,09,5,Normal\n"
        "[InfoNormal]\nrepeat_address=000000,0001FF\ncopy_param_size=1\n0=0,400010,0,0000FF\n"
        "[InfoDrum]\nrepeat_address=000000,000100\ncopy_param_size=0\n";
    CCopyPrmInfo rules;
    rules.attachMap(m_formats);
    ASSERT_TRUE(rules.load(file(text)));
    // The trigger 37 00 02 moves by 00 01 00 with each repeat, so 37 0F 02 belongs to repeat 15.
    EXPECT_EQ(rules.findRepeat(0, {0x37, 15, 2}), 15);
    EXPECT_FALSE(rules.findRepeat(1, {0x37, 15, 2}));
    // Steps carry across bytes of eight bits: 00 FF 00 plus 00 01 00 is 01 00 00.
    EXPECT_EQ(rules.bankMsbAddress(1), Address(1, 0, 0));
    EXPECT_FALSE(rules.bankLsbAddress(16));
    EXPECT_EQ(rules.bankNumber(0x3F, 0x20), 7);
    EXPECT_EQ(rules.copyDataIndex(0x3F, 0x20), 1);
    EXPECT_EQ(rules.copyDataIndex(0x3F, 9), 0);
    EXPECT_FALSE(rules.bankNumber(0x3F, 0));
    const CopyPair pair = rules.copyList(0, 1).value().at(0);
    EXPECT_EQ(pair.source.address, Address(0x40, 0, 0x10));
    // Source and destination have steps of their own. For repeat 1 the source moves by 0 and stays
    // 40 00 10, and the destination is 00 00 FF plus 00 01 FF, which is 00 02 FE.
    EXPECT_EQ(pair.destination.address, Address(0, 2, 0xFE));

    // With a fault inside the file load still returns true, but not even repeat 0 is found. As
    // rules was filled before, this also shows that loading drops the earlier rules.
    for (const Edit& fault : {Edit{"[InfoDrum]", "[Other]"}, {"BankLSB", "Other"}, {"=16", "=2000000000"}}) {
        EXPECT_TRUE(rules.load(file(edited(text, fault))));
        EXPECT_FALSE(rules.findRepeat(0, {0x37, 0, 2})) << fault.from;
    }
    EXPECT_FALSE(rules.load(m_folder.file("missing")));
}

TEST_F(RuleTables, ANumberRowSkipsItsTwoAddressFields)
{
    const std::string text = "[LibHdrTplList]\nsize=1\n0=Rows\n[Rows]\nsize=2\n"
                             "0=1,3,0,400000,400009,0,0,Name\n1=0,0,0,-,-,2,22,Number\n";
    CHdr headers;
    ASSERT_TRUE(headers.load(file(text)));
    ASSERT_EQ(headers.rowCount(0), 2);
    EXPECT_EQ(headers.row(0, 0)->address, Address(0x40, 0, 0));
    const LIBHDRDATA& number = *headers.row(0, 1);
    EXPECT_TRUE(number.isNumber());
    EXPECT_EQ(std::tie(number.width, number.displayStyle, number.label), std::tuple(2, 22, "Number"));
    EXPECT_EQ(headers.row(1, 0), nullptr);
    // The edit hits the second dash, so the width 2 becomes -2 and the load is refused.
    EXPECT_FALSE(headers.load(file(edited(text, {"-,2", "-,-2"}))));
}

const std::string kBulkSections =
    "[header]\nsize=1\n0=0,0E4000,0E4000,0E407F,2,3\n[hooter]\nsize=0\n"
    "[bulk_req_list]\ntime_out=1\nReqWaitTime=2\nsize=1\n0=Request\n"
    "[Request]\nname=User,ignored\nsize=1\n0=0,0E4000,000000,00007F,1\n"
    "[bulk_out_list]\nsize=2\n0=Normal User 1,2,0,1\n1=Empty,0\n"
    "[bulk_out_item_list]\nsize=2\n0=Voice\n1=Bare\n[bulk_out_current_list]\nsize=2\n0=Voice\n1=Bare\n"
    "[Voice]\nheader=0,0E4000,0E4000,0E407F\nhooter=0,0F4000,0F4000,0F407F\nblkSize=9\nLibCateNo=3\nsize=2\n"
    "0=0,400000,400000,400000\n1=0,410000,410000,410300\nParameterChangeSize=2\n0=0,420000,420000,420000\n"
    "[Bare]\nheader=0,000000,000000,000000\nhooter=0,000000,000000,000000\nblkSize=0\nLibCateNo=4\n"
    "BulkControlSend=0\nsize=0\n"
    "[EditBuffSelPrmChngList]\nsize=1\n0=Select\n[Select]\nwaitTime=5\nsize=2\n0=0,0A0000,1,7F,\n1=0,0A0001,"
    "2,0102,9\n";

const std::string kOptionalBulkSections =
    "[multiple_bulk_control]\nWaitTime=0\nheader0=0,0E7000,0E7000,0E7000,0\nfooter0=0,bad\n"
    "[common_info]\npreset_mode=1\n[preset_info]\npreset_file=Presets\n"
    "[preset_bulk_req_list]\ntime_out=1\nReqWaitTime=2\nsize=2\n0=Request\n1=Preset\n[Preset]\nname=P\nsize="
    "0\n";

TEST_F(RuleTables, BulkTablesHoldEveryLine)
{
    const BulkTables tables = BulkTables::load(file(kBulkSections), m_formats).value();
    EXPECT_EQ(tables.headers.at(0).high, Address(0x0E, 0x40, 0x7F));
    EXPECT_EQ(tables.headers.at(0).numberPosition, 2);
    EXPECT_EQ(tables.headers.at(0).kind, 3);
    EXPECT_EQ(tables.requests.entries.at(0).name, "User");
    EXPECT_TRUE(tables.requests.entries.at(0).items.at(0).framed);
    EXPECT_EQ(tables.banks.at(0).name, "Normal User 1");
    EXPECT_EQ(tables.banks.at(0).items, (std::vector{0, 1}));
    EXPECT_EQ(tables.dumpItems.at(0).libraryCategory, 3);
    EXPECT_TRUE(tables.dumpItems.at(0).controlSend);
    EXPECT_FALSE(tables.currentList.at(1).controlSend);

    const BULKOUTITEM& current = tables.currentList.at(0);
    EXPECT_EQ(current.dumpItems.at(0).base.high(), 0x40);
    EXPECT_EQ(current.parameterChanges.at(0).base.high(), 0x42);
    // Key 0 stands twice in [Voice]. The one after ParameterChangeSize counts here and gives 42,
    // but key 1 stands only before it and is taken from there, so the line of dump item 1 serves
    // both lists.
    EXPECT_EQ(current.parameterChanges.at(1).base.high(), 0x41);

    const auto& selects = tables.editBufferSelects.at(0).items;
    EXPECT_EQ(selects.at(0).value, -1);
    EXPECT_EQ(std::tie(selects.at(1).data, selects.at(1).value), std::tuple(Bytes{1, 2}, 9));
}

TEST_F(RuleTables, OnlyFaultsInRequiredBulkTablesFailTheLoad)
{
    const std::string text = kBulkSections + kOptionalBulkSections;
    const BulkTables tables = BulkTables::load(file(text), m_formats).value();
    EXPECT_EQ(tables.banks.at(0).multipleHeader.value().pattern, Address(0x0E, 0x70, 0));
    EXPECT_FALSE(tables.banks.at(0).multipleFooter);
    EXPECT_FALSE(tables.banks.at(1).multipleHeader);
    EXPECT_EQ(tables.presetRequests.entries.size(), 2U);
    // Without its name the second preset request is faulty, and the first one, good in itself,
    // goes with it.
    const auto halfRead = BulkTables::load(file(edited(text, {"name=P", ""})), m_formats);
    EXPECT_TRUE(halfRead.value().presetRequests.entries.empty());

    // In turn: a section missing, item 2 of a list of two, more items announced than given, number
    // position 3 where 2 is accepted, an unknown type, three data bytes announced for two, and a
    // third parameter change without a line.
    for (const Edit& fault : {Edit{"[hooter]", "[footer]"},
                              {"1,2,0,1", "1,2,0,2"},
                              {"1,2,0,1", "1,2000000000,0,1"},
                              {"7F,2,3", "7F,3,3"},
                              {"0=0,0A0000", "0=1,0A0000"},
                              {"2,0102", "3,0102"},
                              {"ParameterChangeSize=2", "ParameterChangeSize=3"}})
        EXPECT_FALSE(BulkTables::load(file(edited(text, fault)), m_formats)) << fault.to;
}

} // namespace
