/*
 * Drives opening, saving, importing and starting a document through the editor object and compares
 * the sounds and files that result. The tests queue the answers to prompts before making the call
 * that asks, because a prompt is raised inside that call. A request answered with Yes stays
 * pending until a save succeeds, so several tests check the state both before and after that save.
 * Sounds, taken as a snapshot of an editor, is the yardstick for whether anything changed.
 */
#include "console/service/library_file.h"
#include "include/add_on_ids.h"
#include "platform/whole_file.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/edited_editor.h"
#include "tests/support/full_disk.h"
#include "tests/support/wait.h"

#include <QApplication>

#include <random>

namespace {

using test::Sounds;
using testing::ElementsAre;

class Document : public testing::Test {
protected:
    // Queued events run first, so that a cursor which such an event restores does not count as
    // left behind.
    void TearDown() override
    {
        test::deliverEvents();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Leaves the editor edited, with the saved file as its current document, so a caller can still
    // compare the editor with the bytes returned.
    std::string saveEdited(const char* name)
    {
        test::edit(m_editor);
        m_document.fileSave(m_files.file(name));
        return m_files.read(name);
    }

    // Also the offset of the multi in a saved document, since the voice image comes first: a cut
    // here leaves just the voices, and the byte at this index belongs to the multi.
    std::size_t voiceImageSize() { return CLibraryFile(m_editor.memory().voiceMap(), {}).imageSize(); }

    test::TemporaryFolder m_files;
    test::EditorMemory m_editor;
    KestraIMemAPIQObject& m_document = m_editor.object();
    test::DialogAnswers m_user;
};

TEST_F(Document, ComesBackWholeInANewEditorUnderItsOwnName)
{
    const std::string saved = saveEdited("my.song.kpx");
    // The record closes the file: 9 characters of "mutesolo:", 36 more, the bar and 32 switches
    // make 78. Part 1 is muted and part 4 is solo.
    EXPECT_THAT(saved.substr(saved.size() - 78), testing::MatchesRegex("mutesolo:.{36}\\|M\\.\\.S\\.{28}"));
    EXPECT_FALSE(m_document.isDocDirty());

    test::EditorMemory other;
    // Without a difference beforehand, the equality after opening would prove nothing.
    ASSERT_NE(Sounds(other), Sounds(m_editor));
    other.object().fileOpen(m_files.file("my.song.kpx"), false);
    EXPECT_EQ(Sounds(other), Sounds(m_editor));
    EXPECT_EQ(other.object().getCurrentFileName(), m_files.file("my.song.kpx"));
    EXPECT_FALSE(other.object().isDocDirty());
    // Opening cleans the document's own mark but sets the host project's, because the project now
    // holds other sounds than before.
    EXPECT_TRUE(other.object().DSL_documentDirty());
    EXPECT_THAT(other.port.take(), testing::IsEmpty());
}

TEST_F(Document, ARefusedFileChangesNothingEvenAfterNoAtThePrompt)
{
    const std::string saved = saveEdited("song.kpx");
    std::string noise(saved.size(), 0);
    std::ranges::generate(noise, std::minstd_rand());
    std::string foreignMulti = saved;
    // Damages the first byte behind the voices, so the voices alone would pass; they must still
    // not be taken over.
    foreignMulti[voiceImageSize()] ^= 1;
    // The multi's name is in its voice, which a dump carries, behind the directory, which none does.
    std::string highByte = saved;
    highByte[saved.rfind("New Multi")] |= 0x80;

    test::edit(m_editor, 4);
    const Sounds before(m_editor);
    // The cut of 100 bytes goes 22 beyond the 78 of the closing record and so reaches what stands
    // before it.
    for (const std::string& contents :
         {noise, saved.substr(0, saved.size() - 100), foreignMulti, highByte, std::string()}) {
        m_files.write("bad.kpx", contents);
        // The answers are used in order: No declines saving the edits, then Ok closes the error
        // box.
        m_user.press(QMessageBox::No).press(QMessageBox::Ok);
        m_document.fileOpen(m_files.file("bad.kpx"), false);
        EXPECT_EQ(m_user.messages().last(), "Error opening file");
        EXPECT_EQ(Sounds(m_editor), before);
        EXPECT_TRUE(m_document.isDocDirty());
        EXPECT_EQ(m_document.getCurrentFileName(), m_files.file("song.kpx"));
    }
}

TEST_F(Document, AHighByteWhereNoDumpCarriesItIsNoDamage)
{
    std::string saved = saveEdited("song.kpx");
    const Sounds sounds(m_editor);
    // The directory holds the multi's name before its voice does, and no dump carries it.
    saved[saved.find("New Multi", voiceImageSize())] |= 0x80;
    m_files.write("named.kpx", saved);

    test::edit(m_editor, 4);
    m_user.press(QMessageBox::No);
    m_document.fileOpen(m_files.file("named.kpx"), false);
    EXPECT_EQ(m_document.getCurrentFileName(), m_files.file("named.kpx"));
    EXPECT_EQ(Sounds(m_editor), sounds);
}

// One byte less makes the closing record incomplete. It is then ignored as a whole, and the sounds
// before it still load. No answer is queued, as the save left the document unmodified.
TEST_F(Document, WithoutItsRecordItOpensWithNoPartMuted)
{
    const std::string saved = saveEdited("song.kpx");
    Sounds expected(m_editor);
    expected.switches.assign(32, '.');

    m_files.write("bare.kpx", saved.substr(0, saved.size() - 1));
    m_document.fileOpen(m_files.file("bare.kpx"), false);
    EXPECT_EQ(Sounds(m_editor), expected);
}

TEST_F(Document, AnImportThatWaitedForTheSaveBringsOnlyVoicesAndKeepsTheName)
{
    m_files.write("bank.kvx", saveEdited("song.kpx").substr(0, voiceImageSize()));
    const Sounds imported(m_editor);
    test::edit(m_editor, 4);
    const Sounds edited(m_editor);

    // Yes puts the import off: the dialogs extension opens, and the sounds stay as they are until
    // fileSave() below succeeds.
    m_user.press(QMessageBox::Yes);
    m_document.fileOpen(m_files.file("bank.kvx"), true);
    EXPECT_THAT(m_editor.services.opened,
                ElementsAre(test::ClientServicesDouble::Extension{GUID_DialogsAddOn, 15}));
    EXPECT_EQ(Sounds(m_editor), edited);

    m_document.fileSave(m_files.file("song.kpx"));
    EXPECT_TRUE(Sounds(m_editor).banks == imported.banks);
    EXPECT_EQ(m_editor.multiImage(), edited.multi);
    // The save itself wrote the edited banks; the import that follows it brings others, so the
    // document differs from its file again.
    EXPECT_TRUE(m_document.isDocDirty());
    EXPECT_EQ(m_document.getCurrentFileName(), m_files.file("song.kpx"));
}

TEST_F(Document, NewWaitsForAGoodSaveAndKeepsTheVoicesAndTheDeviceNumber)
{
    m_editor.setDeviceNumber(3);
    const Bytes initial = m_editor.multiImage();
    test::edit(m_editor);
    const Sounds edited(m_editor);

    // Either of these must drop the pending request. If it survived, the good save after it would
    // start a new document and lose the edits.
    const std::function<void()> mishaps[] = {
        [&] { m_document.fileSaveCancelled(); },
        [&] { m_document.fileSave(m_files.file("missing/song.kpx")); },
    };
    for (const auto& mishap : mishaps) {
        m_user.press(QMessageBox::Yes);
        m_document.fileNew();
        mishap();
        m_document.fileSave(m_files.file("song.kpx"));
        EXPECT_EQ(Sounds(m_editor), edited);
        // The good save cleared the mark, and without it the next round's fileNew() would not ask.
        m_document.setDocDirty(true);
    }

    // Cancel ends the first request at once, and Yes lets the second wait for the save.
    m_user.press(QMessageBox::Cancel).press(QMessageBox::Yes);
    m_document.fileNew();
    m_document.fileNew();
    EXPECT_EQ(Sounds(m_editor), edited);
    m_document.fileSave(m_files.file("song.kpx"));
    EXPECT_EQ(m_editor.multiImage(), initial);
    EXPECT_TRUE(Sounds(m_editor).banks == edited.banks);
    EXPECT_EQ(m_document.getCurrentFileName(), "");
    EXPECT_EQ(m_editor.memory().multiMap().deviceNumber(), 3);
}

TEST_F(Document, AFullDiskIsReportedAndLeavesTheOldFileWhole)
{
    const std::string old = saveEdited("song.kpx");
    test::edit(m_editor, 4);
    // The disk fills at the first byte, exactly between voices and multi, and one byte before the
    // end of a file as long as the old one.
    for (const std::size_t room : {std::size_t{0}, voiceImageSize(), old.size() - 1}) {
        const qsizetype boxes = m_user.messages().size();
        {
            const test::FullDisk disk(room);
            m_document.fileSave(m_files.file("song.kpx"));
        }
        EXPECT_THAT(m_user.messages().mid(boxes), ElementsAre("Error saving file")) << room;
        EXPECT_TRUE(m_files.read("song.kpx") == old) << room;
        EXPECT_TRUE(m_document.isDocDirty());
    }
}

TEST_F(Document, AFullDiskLeavesTheOldPresetCacheWhole)
{
    CPrmCtrl& voices = m_editor.memory().voiceMap();
    voices.savePresets();
    const auto cache = m_editor.presetCache();
    const auto old = platform::readFile(cache);
    ASSERT_TRUE(old);
    // A cache written anew must differ from the old one, or an overwrite would go unnoticed.
    ASSERT_TRUE(voices.setVoiceName(6, 0, "Changed"));

    for (const std::size_t room : {old->size() / 2, old->size() - 1}) {
        {
            const test::FullDisk disk(room);
            voices.savePresets();
        }
        EXPECT_TRUE(platform::readFile(cache) == old) << room;
    }
}

} // namespace
