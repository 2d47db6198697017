/*
 * Writes plug-in board definitions beside the plain map and checks which of them are accepted, in
 * what order, and what changes when one is selected. Tests call addBoard() first and open()
 * afterwards, since the boards are read while the map opens. From then on m_map answers parameter
 * lookups from the selected board or from its own block, and m_voices stores, loads and backs up
 * the bytes behind them.
 */
#include "tests/console/description/plain_map_test.h"

namespace {

// Level of part 2: the map's own block calls this address "Level", the board written by addBoard()
// calls it "Breath".
constexpr Address kLevel{0x37, 2, 1};
constexpr const char* kNoVoices = "[vce_list]\nsize=0\n";

class Boards : public PlainMapTest {
protected:
    /// The board replaces the parts. Its voice file is named in another case than it has on disk.
    void addBoard(const QString& name, int product, const char* voices, int partLength = kPartLength)
    {
        // The board's part has a highest value of 9 and a default of 2. Its display style lists
        // the value 02 twice, and the tests expect the first text, "Soft".
        const QString text =
            QString("[PlugInBorad]\nName=%1\nMSB=63\nLSB=10\nProductNo=%2\nVoiceFile=%1.VCE\n")
                .arg(name)
                .arg(product)
            + "[block_list]\nsize=1\n0=Part\n"
            + block("Part", 0x37, partLength, kParts, "01,09,02,5,500,-1,Breath")
            + "[DispStyleList]\nsize=1\n0=Air\n[Air]\nszPrm=1\nsize=2\n0=02,Soft\n1=02,Repeated\n"
              "[AssignStyleList]\nsize=0\n[AssignStyleDataList]\nsize=0\n";
        const std::string path = "KVEDITOR/Marlo/PlugIn/" + name.toStdString();
        m_folder.write(path + ".tpm", text.toStdString());
        // A null `voices` leaves the board without its voice file, and such a board is not listed.
        if (voices)
            m_folder.write(path + ".vce", voices);
    }

    QStringList boardNames() const
    {
        QStringList names;
        for (const PLUGIN_BOARD_DATA& board : m_map.boards().boards())
            names += board.name;
        return names;
    }
};

TEST_F(Boards, TheLargerFileComesFirstAndTheStylesKnowItsBytes)
{
    addBoard("Reed", 1, kNoVoices);
    addBoard("Bell", 2, kNoVoices);
    addBoard("Strings", 11, kNoVoices);
    addBoard("Voiceless", 4, nullptr);
    ASSERT_TRUE(open());
    // "Strings" has the longest name and a two-digit product number, so its definition is the
    // largest. "Bell" and "Reed" are equally long and come out by name, not in the order they were
    // added.
    EXPECT_EQ(boardNames(), (QStringList{"Strings", "Bell", "Reed"}));

    const QString path =
        file("[AssignStyleList]\nsize=1\n0=0,3,0\n[AssignStyleDataList]\nsize=1\n0=PlugInBoardType\n"
             "[PlugInBoardType]\nprmSize=3\nsize=1\n0=000000\n"
             "[DispStyleList]\nsize=2\n0=PlugInBoardName\n1=PlugInVoiceFileName\n"
             "[PlugInBoardName]\nszPrm=3\nsize=1\n0=000000,None\n"
             "[PlugInVoiceFileName]\nszPrm=3\nsize=1\n0=000000,None\n");
    CAsgnStyle assign;
    CDispStyle display;
    ASSERT_TRUE(assign.load(path, m_map.boards()) && display.load(path, m_map.boards()));
    // MSB 63, LSB 10 and product 11 from addBoard(), as bytes.
    const Bytes strings{0x3F, 0x0A, 0x0B};
    // Value 0 belongs to the "None" entry of the file, so the board at index 0, "Strings", gets
    // the number 1.
    EXPECT_EQ(assign.decode(100, strings), (Bytes{0, 0, 1}));
    EXPECT_EQ(display.text(100, strings), "Strings");
    EXPECT_EQ(display.text(101, strings), "Strings.VCE");
    EXPECT_EQ(display.text(100, Bytes(3)), "None");
}

TEST_F(Boards, ASelectedBoardStandsInForTheBlockOfTheSameName)
{
    addBoard("Reed", 1, kNoVoices);
    ASSERT_TRUE(open());
    m_map.selectPluginBoard(0, false);
    EXPECT_EQ(m_map.paramInfo(0, kLevel)->name, "Breath");
    EXPECT_EQ(m_map.maxValue(0, kLevel), Bytes{9});
    EXPECT_EQ(m_map.valueText(0, kLevel, Bytes{2}), "Soft");
    // The board defines no block at 0x36, so this parameter still comes from the map itself.
    EXPECT_EQ(m_map.paramInfo(0, {0x36, 0, 0})->name, "Letter");

    // With one board present, -1 and 1 both lie outside the list; either one brings back the map's
    // own block with its full range.
    for (const int none : {-1, 1}) {
        m_map.selectPluginBoard(none, false);
        EXPECT_EQ(m_map.paramInfo(0, kLevel)->name, "Level");
        EXPECT_EQ(m_map.maxValue(0, kLevel), Bytes{0x7F});
    }
}

TEST_F(Boards, OpeningAgainReadsTheSameBoardsAndSelectsNone)
{
    addBoard("Reed", 1, kNoVoices);
    ASSERT_TRUE(open());
    m_map.selectPluginBoard(0, false);
    // A list that was not cleared would hold "Reed" twice, and a selection that was kept would
    // still answer "Breath".
    ASSERT_TRUE(reopen());
    EXPECT_EQ(m_map.boards().boardCount(), 1);
    EXPECT_EQ(m_map.paramInfo(0, kLevel)->name, "Level");
}

TEST_F(Boards, AShortBoardBlockTakesNoPartOfAVoice)
{
    addBoard("Reed", 1, kNoVoices, kPartLength - 1);
    ASSERT_TRUE(open());
    write({0x36, 0, 0}, 'Z');
    m_map.selectPluginBoard(0, false);
    // Storing and loading are refused outright instead of copying the bytes that would fit: the
    // stored name still begins with 'A' and the edit buffer still holds 'Z'.
    EXPECT_FALSE(m_voices.storeEditBuffer(0, 0));
    EXPECT_FALSE(m_voices.loadVoiceToEditBuffer(0, 0, false));
    EXPECT_EQ(m_voices.voiceName(0, 0).front(), 'A');
    EXPECT_EQ(value({0x36, 0, 0}), 'Z');
}

TEST_F(Boards, TheCompareBackupHoldsTheBoardsToo)
{
    addBoard("Reed", 1, kNoVoices);
    ASSERT_TRUE(open());
    Bytes backup;
    m_voices.backupEditBuffer(&backup, true);
    write(kLevel, 50);
    // Two backups exist from here on: the caller's, taken while the level was 0, and the one kept
    // inside m_voices, which holds 50.
    m_voices.backupEditBuffer(nullptr, false);
    m_map.selectPluginBoard(0, false);
    write(kLevel, 7);

    // One byte short, so the restore must change nothing and leave the 7 in place.
    const Bytes cut(backup.begin(), backup.end() - 1);
    m_voices.restoreEditBuffer(&cut, true);
    EXPECT_EQ(value(kLevel), 7);
    m_voices.restoreEditBuffer(&backup, true);
    EXPECT_EQ(value(kLevel), 0);
    m_voices.restoreEditBuffer(nullptr, false);
    EXPECT_EQ(value(kLevel), 50);
    // Selected again, the board shows its default of 2 and not the 7 written before the restores.
    m_map.selectPluginBoard(0, false);
    EXPECT_EQ(value(kLevel), 2);
}

TEST_F(Boards, VoiceSectionsNestWithTheirOwnRangesButNotWithoutEnd)
{
    const std::string top = "[vce_list]\nsize=1\n0=32,Top\n[Top]\n";
    // A name has to pass every range on its way down: 10 to 200 in "Inner" drops "Low" at 2, and a
    // bank of 128 names has no room for "High" at 130. Only "Oboe" at 10 is left.
    addBoard("Reed", 1,
             (top
              + "type=0\nsize=1\n0=0,3,Inner\n[Inner]\ntype=0\nsize=1\n0=10,200,Names\n"
                "[Names]\ntype=2\nsize=3\n0=2,5,Low\n1=10,5,Oboe\n2=130,5,High\n")
                 .c_str());
    // "Top" names itself, so following it would never end.
    addBoard("Loop", 2, (top + "type=0\nsize=1\n0=0,127,Top\n").c_str());
    addBoard("Odd", 3, (top + "type=1\nsize=0\n").c_str());
    QString doubling = "[vce_list]\nsize=1\n0=32,S0\n[S50]\ntype=2\nsize=0\n";
    // Each level names the next one twice. The nesting does end at S50, but walking all of it
    // would take 2^50 visits. One arg() call fills both places marked %2.
    for (int level = 0; level < 50; ++level)
        doubling += QString("[S%1]\ntype=0\nsize=2\n0=0,1,S%2\n1=0,1,S%2\n").arg(level).arg(level + 1);
    addBoard("Doubling", 4, qPrintable(doubling));
    ASSERT_TRUE(open());

    ASSERT_EQ(boardNames(), QStringList{"Reed"});
    QStringList expected(128, "Silence");
    expected[10] = "Oboe";
    EXPECT_EQ(m_map.boards().boardInfo(0)->voiceLists.at(0).banks.at(0).names, expected);
}

} // namespace
