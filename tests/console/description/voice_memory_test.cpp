/*
 * Checks how voices are kept beside the edit buffer of the map. A voice is one run of bytes, the
 * blocks of its category in order, which storeEditBuffer fills and loadVoiceToEditBuffer copies
 * back. The categories a test passes to open follow category 0, so the first of them is category
 * 1.
 */
#include "tests/console/description/plain_map_test.h"

namespace {

class VoiceMemory : public PlainMapTest {
protected:
    Bytes voice(int category, int index) const
    {
        // Copied, so that a later change of the voice cannot alter what the test compares with.
        const ByteView bytes = m_voices.voiceBytes(category, index).value();
        return {bytes.begin(), bytes.end()};
    }

    QString names(int category) const
    {
        QStringList all;
        for (int index = 0; index < m_voices.categoryInfo(category)->voiceCount; ++index)
            all += m_voices.voiceName(category, index);
        return all.join('|');
    }

    void setNames(int category, const QString& all)
    {
        for (int index = 0; const QString& name : all.split('|'))
            m_voices.setVoiceName(category, index++, name);
    }
};

TEST_F(VoiceMemory, EveryPartSurvivesStoringAndLoading)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(m_voices.voiceSize(0), kNameLength + kParts * kPartLength);
    for (int part = 0; part < kParts; ++part)
        write({0x37, part, 3}, part + 1);
    ASSERT_TRUE(m_voices.storeEditBuffer(0, 0));
    for (int part = 0; part < kParts; ++part)
        write({0x37, part, 3}, 99);

    ASSERT_TRUE(m_voices.loadVoiceToEditBuffer(0, 0, false));
    for (int part = 0; part < kParts; ++part)
        EXPECT_EQ(value({0x37, part, 3}), part + 1);
    // Loading with false leaves the defaults at 0; with true they take the stored bytes too, here
    // 6 for part 5.
    EXPECT_EQ(m_map.defaultBytesPointer(0, {0x37, 5, 3})[0], 0);
    ASSERT_TRUE(m_voices.loadVoiceToEditBuffer(0, 0, true));
    EXPECT_EQ(m_map.defaultBytesPointer(0, {0x37, 5, 3})[0], 6);
}

TEST_F(VoiceMemory, ABlockIsStoredWholeAtItsOwnInstanceOrNotAtAll)
{
    ASSERT_TRUE(open({category({}, 2)}));
    Bytes expected = voice(0, 0);
    const Bytes data{1, 2, 3, 4};
    // Refused in turn: three bytes for a block of four, an address inside a block, a second voice
    // where there is one, a part the category lacks, and a voice of 18 bytes for a place of 74.
    EXPECT_FALSE(m_voices.putBlock(0, 0, {0x37, 5, 0}, Bytes{1, 2, 3}));
    EXPECT_FALSE(m_voices.putBlock(0, 0, {0x37, 5, 1}, data));
    EXPECT_FALSE(m_voices.putBlock(0, 1, {0x37, 5, 0}, data));
    EXPECT_FALSE(m_voices.putBlock(1, 0, {0x37, 2, 0}, data));
    EXPECT_FALSE(m_voices.setVoiceBytes(1, voice(1, 0), 0, 0));
    EXPECT_EQ(voice(0, 0), expected);

    for (const bool differs : {true, false}) {
        // Starts with the wrong answer, so storeBlock has to set it: true for new bytes, false
        // when the same ones come again.
        bool changed = !differs;
        EXPECT_TRUE(m_voices.storeBlock(0, 0, {0x37, 5, 0}, data, &changed));
        EXPECT_EQ(changed, differs);
    }
    std::ranges::copy(data, expected.begin() + kNameLength + 5 * kPartLength);
    EXPECT_EQ(voice(0, 0), expected);
    EXPECT_EQ(bytesToValue(m_voices.getBlock(0, 0, {0x37, 5, 2}).value().value()), 3);
}

TEST_F(VoiceMemory, ACurrentCategoryHasASizeButNoVoices)
{
    // The key current=1 stands ahead of the usual current=0 and overrules it. The voice_num=1
    // further on gives no voice.
    ASSERT_TRUE(open({category("current=1", 1)}));
    Bytes image;
    EXPECT_TRUE(m_voices.editBufferImage(1, image));
    EXPECT_EQ(std::ssize(image), kNameLength + kPartLength);
    EXPECT_FALSE(m_voices.setEditBufferImage(1, image));
    EXPECT_FALSE(m_voices.voiceBytes(1, 0));
    EXPECT_FALSE(m_voices.storeEditBuffer(1, 0));
    EXPECT_FALSE(m_voices.initVoice(1, 0));
    EXPECT_EQ(m_voices.voiceName(1, 0), "");
}

TEST_F(VoiceMemory, AFaultyCategoryFailsTheLoad)
{
    ASSERT_TRUE(open());
    // The first three replace the address of part 0 by one of no block, one inside a block and one
    // of two bytes. The next announces nine entries where there are two. The empty string changes
    // nothing and proves that the text itself loads.
    for (const char* fault : {"1=0,500000", "1=0,370001", "1=0,3700", "size=9", "voice_num=-1", ""}) {
        const QString text = "[voice_memory_category]\nsize=1\n0=Bank\n[Bank]\n" + category(fault, 1);
        EXPECT_EQ(m_voices.load(file(text.toStdString())), *fault == '\0') << fault;
    }
}

TEST_F(VoiceMemory, ADuplicateBlockFollowsTheOneThatIsStored)
{
    ASSERT_TRUE(open({}, "[duplicate_blk]\nsize=1\n0=0,380000,360000\n"));
    m_voices.setVoiceName(0, 0, "Pad");
    ASSERT_TRUE(m_voices.loadVoiceToEditBuffer(0, 0, false));
    EXPECT_EQ(value({0x38, 0, 2}), 'd');
    EXPECT_FALSE(m_voices.getBlock(0, 0, {0x38, 0, 0}));
    EXPECT_FALSE(m_voices.getBlock(0, 0, {0x38, 0, 1}, 3));
    EXPECT_EQ(m_voices.getBlock(0, 0, {0x38, 0, 1}, 2).value().place[0], 'P');
    EXPECT_EQ(m_voices.mapDuplicateAddress(0, {0x36, 0, 0}, true), Address(0x38, 0, 0));
    EXPECT_EQ(m_voices.mapDuplicateAddress(0, {0x36, 0, 0}, false), Address(0x36, 0, 0));
}

TEST_F(VoiceMemory, VoicesMoveToBeforeTheTarget)
{
    ASSERT_TRUE(open({category("voice_num=6", 0)}));
    const QString unmoved = "A|B|C|D|E|F";
    // A target is a place between voices, from 0 to 6, where 6 is the end. Moving two voices from
    // 0 to 5 puts A and B before F. A target within the moved voices is accepted and changes
    // nothing.
    const struct {
        int first, target, count;
        bool accepted;
        QString order;
    } cases[] = {
        {0, 5, 2, true, "C|D|E|A|B|F"}, {4, 1, 2, true, "A|E|F|B|C|D"}, {0, 6, 1, true, "B|C|D|E|F|A"},
        {1, 2, 3, true, unmoved},       {5, 0, 2, false, unmoved},      {0, 7, 1, false, unmoved},
        {2, -1, 1, false, unmoved},     {2, 0, -1, false, unmoved},
    };
    for (const auto& [first, target, count, accepted, order] : cases) {
        setNames(1, unmoved);
        EXPECT_EQ(m_voices.moveVoices(1, first, target, count), accepted);
        EXPECT_EQ(names(1), order);
    }
}

TEST_F(VoiceMemory, NamesAreMadeUniqueWhereTheCategoryAsks)
{
    ASSERT_TRUE(open(
        {category("voice_num=4\nname_duplicate=0\nvoice_name_def_len=4", 0), category("voice_num=2", 0)}));
    setNames(1, "Piano|PIANO  1|Glass Harmonica|x");
    ASSERT_TRUE(m_voices.setVoiceBytes(1, voice(1, 0), 1, 3));
    // Case is ignored, so PIANO with a 1 already takes the first number and the copy of Piano gets
    // 2.
    EXPECT_EQ(names(1), "Piano|PIANO  1|Glass Harm|Piano  2");
    m_voices.setVoiceBytes(1, voice(1, 2), 1, 3);
    m_voices.initVoice(1, 0);
    m_voices.initVoice(1, 1);
    // The number must fit into ten characters, so Glass Harm is cut to seven before two spaces and
    // 1 are added. A new voice is named with four letters, as voice_name_def_len says.
    EXPECT_EQ(names(1), "AAAA|AAAA  1|Glass Harm|Glass H  1");

    m_voices.setVoiceBytes(1, voice(1, 2), 2, 0);
    m_voices.setVoiceBytes(1, voice(1, 2), 2, 1);
    EXPECT_EQ(names(2), "Glass Harm|Glass Harm");
}

TEST_F(VoiceMemory, TheTerminatorFollowsAShortName)
{
    ASSERT_TRUE(open({category({}, 0)}, "[voice_name_info]\nterminator=0\n"));
    m_voices.setVoiceName(1, 0, "Bass ");
    // Reading stops at the terminator, so the space at the end of the name is kept.
    EXPECT_EQ(toByteArray(voice(1, 0)), QByteArray("Bass \0    ", kNameLength));
    EXPECT_EQ(names(1), "Bass ");
}

TEST_F(VoiceMemory, ThePresetCacheIsReadBackOrRefused)
{
    QStringList categories(5, category({}, 0));
    ASSERT_TRUE(open(categories << category("voice_num=128\npreset_voice=1", 0)));
    m_voices.setVoiceName(6, 0, "First");
    m_voices.setVoiceName(6, 127, "Last");
    ASSERT_TRUE(m_voices.savePresets(m_folder.file("cache")));
    EXPECT_FALSE(m_voices.savePresets(m_folder.file("no/folder")));

    using namespace std::string_literals;
    const std::string saved = m_folder.read("cache");
    constexpr int kHead = 9;
    constexpr int kEntry = 4 + kNameLength;
    ASSERT_EQ(saved.size(), kHead + 128U * kEntry);
    // Category 6, voice size 10 and count 128 form the head, then each voice follows its length.
    // First is a separate literal because its F would be read as another hex digit of the escape
    // before it.
    EXPECT_EQ(saved.substr(0, kHead + kEntry), "\0\0\0\6\0\0\0\x0A\x80\0\0\0\x0A"s + "First     ");

    // The extra character gives length 11 enough bytes, so that case is refused for its length and
    // not for the end of the file.
    const auto withLastLength = [&](const std::string& length) {
        return std::string(saved).replace(saved.size() - kEntry, 4, length) + '+';
    };
    const QString untouched(kNameLength, 'A');
    const struct {
        std::string contents;
        bool loaded;
        QString first, last;
    } cases[] = {
        {saved, true, "First", "Last"},
        {saved.substr(0, saved.size() - 1), false, "First", untouched},
        {saved.substr(0, saved.size() - kEntry), false, "First", untouched},
        {withLastLength("\xFF\xFF\xFF\xFF"), false, "First", untouched},
        {withLastLength("\0\0\0\x0B"s), false, "First", untouched},
        {std::string(saved).replace(saved.size() - 1, 1, "\xF7"), false, "First", untouched},
        {std::string(saved).replace(kHead - 1, 1, "\x7F"), false, untouched, untouched},
        {"", false, untouched, untouched},
    };
    for (const auto& [contents, loaded, first, last] : cases) {
        // Returns the names to their defaults. A faulty entry does not undo the ones before it, so
        // First remains unless the head is wrong or missing.
        ASSERT_TRUE(reopen());
        EXPECT_EQ(m_voices.loadPresets(file(contents)), loaded);
        EXPECT_EQ(m_voices.voiceName(6, 0), first);
        EXPECT_EQ(m_voices.voiceName(6, 127), last);
    }
}

} // namespace
