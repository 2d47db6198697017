/*
 * Checks the project stream in which the host keeps an editor's whole state: preferences, voices,
 * multi, and the document's name and mark. Streams are saved from an edited editor and loaded into
 * a second one, whose sounds, preferences and document must then match. Damaged streams must fail
 * without changing the editor, and a save that fails must leave the project marked as modified. An
 * older form of the stream is put together by hand and must load as well.
 */
#include "console/description/conversions.h"
#include "console/service/library_file.h"
#include "platform/memory_stream.h"
#include "tests/support/edited_editor.h"
#include "utilities/data_stream.h"

#include <QBuffer>
#include <QDataStream>

namespace {

using test::Sounds;

// Eight characters of identification and a four-byte size. The size counts what follows the head,
// so 100 bytes of state make a stream of 112.
constexpr std::size_t kHeadSize = 12;

/// Fails, or takes too few bytes, from the n-th write on.
class FailingStream : public MemoryStream {
public:
    FailingStream(int goodWrites, HRESULT answer)
        : m_goodWrites(goodWrites)
        , m_answer(answer)
    {}

    // The first writes go through. After that it reports one byte fewer than asked for together
    // with the chosen answer, so S_OK gives a short write that claims success.
    HRESULT Write(const void* bytes, std::uint32_t size, std::uint32_t* done) override
    {
        if (m_goodWrites-- > 0)
            return MemoryStream::Write(bytes, size, done);
        setOptional(done, size - 1);
        return m_answer;
    }

private:
    int m_goodWrites;
    HRESULT m_answer;
};

class ProjectStream : public testing::Test {
protected:
    void SetUp() override { test::edit(m_editor); }

    Bytes save()
    {
        const auto stream = makeCom<MemoryStream>();
        EXPECT_EQ(m_editor.api().MAPI_saveIStream(stream.get()), S_OK);
        return stream->bytes();
    }

    static HRESULT load(test::EditorMemory& editor, const Bytes& bytes)
    {
        return editor.api().MAPI_loadIStream(makeCom<MemoryStream>(bytes).get());
    }

    /// As the toolbar shows it, but "" for "Untitled".
    static std::string documentOf(test::EditorMemory& editor)
    {
        return editor.object().getCurrentFileName().toStdString() + (editor.object().isDocDirty() ? "*" : "");
    }

    /// As an editor saves that keeps the document's entries as any preference: as it loaded them.
    static Bytes savedByAnOlderEditor(test::EditorMemory& editor)
    {
        // The order is the one the loader reads: preferences, voices and multi, then layout. The
        // state is built first because the head needs its size.
        QByteArray state;
        QDataStream data(&state, QIODevice::WriteOnly);
        NS_Utilities::prepareStream(data);
        // Writes the document's entries as they were loaded, even if the sounds were edited since;
        // this is the mismatch the later editor has to notice.
        EXPECT_EQ(editor.prefs.PQ_save(data), S_OK);
        EXPECT_TRUE(editor.memory().saveViaStream(data));
        editor.prefs.PQ_saveLayout(&data);
        const QByteArray whole =
            "QLNS2000" + toByteArray(valueToBytes(static_cast<std::int32_t>(state.size()), 4)) + state;
        return {whole.begin(), whole.end()};
    }

    test::EditorMemory m_editor;
};

TEST_F(ProjectStream, RestoresPreferencesAndBothImagesButNotThePresetFlag)
{
    m_editor.prefs.PQ_setValue(Preference::TransmitInterval, 30);
    m_editor.prefs.PQ_setValue(Preference::PresetsPresent, 1);
    const Bytes saved = save();
    EXPECT_EQ(toByteArray(saved).left(8), "QLNS2000");
    EXPECT_EQ(bytesToValue(ByteView(saved).subspan(8, 4)), std::ssize(saved) - std::int64_t{kHeadSize});
    EXPECT_FALSE(m_editor.object().DSL_documentDirty());

    test::EditorMemory other;
    ASSERT_EQ(load(other, saved), S_OK);
    EXPECT_EQ(Sounds(other), Sounds(m_editor));
    EXPECT_EQ(other.prefs.PQ_value(Preference::TransmitInterval).toInt(), 30);
    // The flag was saved as 1 and still comes back as 0, unlike the interval.
    EXPECT_EQ(other.prefs.PQ_value(Preference::PresetsPresent).toInt(), 0);
}

// Whether or not the file is still there.
TEST_F(ProjectStream, BringsBackTheDocumentsNameAndMark)
{
    test::EditorMemory other;
    // One editor takes all four streams in turn, so each load must also clear what the one before
    // it set, as when an unnamed, unmodified document follows a modified one.
    for (const auto& [name, modified] :
         {std::pair<QString, bool>{"/gone/a.kpx", true}, {"/gone/b.kpx", false}, {{}, true}, {{}, false}}) {
        m_editor.object().setCurrentFileName(name);
        m_editor.object().setDocDirty(modified);
        ASSERT_EQ(load(other, save()), S_OK);
        EXPECT_EQ(documentOf(other), documentOf(m_editor));
        EXPECT_EQ(Sounds(other), Sounds(m_editor));
    }
}

// Values saved there are in no document: the name stays, with the mark.
TEST_F(ProjectStream, ValuesThatAnOlderEditorSavedBesideTheDocumentsEntriesCountAsModified)
{
    m_editor.object().setCurrentFileName("/songs/a.kpx");
    m_editor.object().setDocDirty(false);
    const Bytes saved = save();
    for (const bool edited : {false, true}) {
        test::EditorMemory older;
        ASSERT_EQ(load(older, saved), S_OK);
        if (edited)
            test::edit(older, 4);

        test::EditorMemory later;
        ASSERT_EQ(load(later, savedByAnOlderEditor(older)), S_OK);
        // The entries still call the document unmodified, so the star can come just from sounds
        // that no longer agree with them.
        EXPECT_EQ(documentOf(later), edited ? "/songs/a.kpx*" : "/songs/a.kpx");
        EXPECT_EQ(Sounds(later), Sounds(older));
    }
}

TEST_F(ProjectStream, ADamagedStreamLeavesUnsavedEditsInPlace)
{
    const Bytes saved = save();
    // Overwrites bytes 8 to 11, the size in the head, and leaves the rest of the stream as it was.
    const auto withSize = [&](std::int32_t size) {
        Bytes bytes = saved;
        std::ranges::copy(valueToBytes(size, 4), bytes.begin() + 8);
        return bytes;
    };
    Bytes otherVersion = saved;
    // Turns the identification into "QLNS2001".
    otherVersion[7] = '1';
    const auto size = static_cast<std::int32_t>(saved.size() - kHeadSize);
    // In the multi's voice, which a dump carries.
    Bytes highByte = saved;
    highByte[toByteArray(saved).lastIndexOf("New Multi")] |= 0x80;

    test::edit(m_editor, 4);
    const Sounds before(m_editor);
    // The sizes are negative, one byte beyond the end, or too small by various amounts, so that
    // the state breaks off at different places. The last stream, of three bytes, does not even
    // fill the head.
    for (const Bytes& damaged : {otherVersion, withSize(-1), withSize(size + 1), withSize(size - 10),
                                 withSize(size - 200), withSize(size / 2), highByte, Bytes(3)}) {
        EXPECT_EQ(load(m_editor, damaged), E_FAIL);
        EXPECT_EQ(Sounds(m_editor), before);
    }
}

TEST_F(ProjectStream, AFailedOrShortWriteLeavesTheProjectModified)
{
    // With three good writes the save still fails, so it makes at least four, and the first four
    // are made to fail in turn.
    for (int goodWrites = 0; goodWrites < 4; ++goodWrites) {
        EXPECT_EQ(m_editor.api().MAPI_saveIStream(makeCom<FailingStream>(goodWrites, E_ABORT).get()),
                  E_ABORT);
        // A short write that reports S_OK must become E_FAIL, while an error of the stream is
        // passed on unchanged, as with E_ABORT above.
        EXPECT_EQ(m_editor.api().MAPI_saveIStream(makeCom<FailingStream>(goodWrites, S_OK).get()), E_FAIL);
        EXPECT_TRUE(m_editor.object().DSL_documentDirty());
    }
}

// A running receive gathers its blocks in the map's stored voice. A save that put the edit buffer
// there would mix the current multi with the arriving one.
TEST_F(ProjectStream, SavingLeavesTheBlocksOfAnArrivingMultiAlone)
{
    const CPrmCtrl& map = m_editor.memory().multiMap();
    const QByteArray collected = toByteArray(*map.voiceBytes(0, 0));
    save();
    EXPECT_EQ(toByteArray(*map.voiceBytes(0, 0)), collected);
}

TEST_F(ProjectStream, TheOlderFormIsReadWholeOrNotAtAll)
{
    QByteArray head(324, '\0');
    // The second byte holds the device number, 3, which is checked at the end.
    head[1] = 3;
    // The output port's id. Its first three groups are stored with the lowest byte first, so 04 03
    // 02 01 reads as 01020304 and 06 05 as 0506; the last eight bytes keep their order.
    head.replace(244, 16, QByteArray::fromHex("04030201 0605 0807 090a0b0c0d0e0f10"));
    head[320] = 1;
    QBuffer legacy(&head);
    // Append makes the images follow the head in the same array, which is why it is copied only
    // after both are written.
    legacy.open(QIODevice::Append);
    // The map writes its stored voice, so the edited multi has to be put there first.
    m_editor.memory().multiMap().storeEditBuffer(0, 0);
    for (CPrmCtrl* map : {&m_editor.memory().voiceMap(), &m_editor.memory().multiMap()})
        ASSERT_TRUE(CLibraryFile(*map, {}).writeToDevice(legacy));
    const Bytes whole(head.begin(), head.end());

    test::EditorMemory other;
    const Sounds initial(other);
    // One missing byte at the very end must also keep the voices from being taken over, although
    // they are complete.
    EXPECT_EQ(load(other, {whole.begin(), whole.end() - 1}), E_FAIL);
    EXPECT_EQ(Sounds(other), initial);

    ASSERT_EQ(load(other, whole), S_OK);
    Sounds expected(m_editor);
    // The older form carries no switches, so the loading editor keeps its own.
    expected.switches = initial.switches;
    EXPECT_EQ(Sounds(other), expected);
    EXPECT_EQ(other.memory().multiMap().deviceNumber(), 3);
    EXPECT_EQ(other.prefs.PQ_value(Preference::OutputPortId).toString(),
              "{01020304-0506-0708-090a-0b0c0d0e0f10}");
}

} // namespace
