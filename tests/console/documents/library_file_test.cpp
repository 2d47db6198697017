/*
 * Checks voice libraries as files of their own: importing them, copying, pasting and auditioning
 * their voices, and refusing damaged ones. Contents come from saving an edited editor, are altered
 * where a test needs it, and go back in through import(). An editor writes either the plain form
 * or, when prepared with useContainerForm, a container that starts with "KVBX", and several tests
 * expect the same of both. A refused file or copy must leave the editor's sounds alone.
 */
#include "console/service/library_file.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/edited_editor.h"
#include "tests/support/wait.h"

#include <QSignalSpy>

namespace {

using test::Sounds;
using test::useContainerForm;

class LibraryFile : public testing::Test {
protected:
    /// The voice map's image of an edited editor.
    std::string voiceFileOf(test::EditorMemory& editor)
    {
        // The editor stays edited after the call, so its banks can be compared with the file until
        // the next edit.
        test::edit(editor);
        EXPECT_TRUE(CLibraryFile(editor.memory().voiceMap(), m_files.file("voices")).saveFile());
        return m_files.read("voices");
    }

    // The result belongs to the caller and is null when the file is refused. The name matters as
    // well as the contents, because its extension decides whether the file counts as an import.
    std::unique_ptr<CLibraryFile> import(test::EditorMemory& editor, const char* name,
                                         const std::string& contents)
    {
        m_files.write(name, contents);
        return std::unique_ptr<CLibraryFile>(editor.object().loadImportFile(m_files.file(name)));
    }

    test::TemporaryFolder m_files;
    test::DialogAnswers m_user;
};

TEST_F(LibraryFile, AnImportListsItsVoicesAndCopiesOneOfTheRightKind)
{
    for (const bool container : {false, true}) {
        // An empty function prepares nothing, which leaves the editor with the plain form.
        test::EditorMemory editor(container ? useContainerForm
                                            : std::function<void(const test::TemporaryFolder&)>());
        const std::string contents = voiceFileOf(editor);
        ASSERT_EQ(contents.starts_with("KVBX"), container);
        const auto file = import(editor, "bank.Q5V", contents);
        ASSERT_TRUE(file);

        KestraIMemAPIQObject& voices = editor.object();
        EXPECT_EQ(voices.importVoiceName(file.get(), 0, 1), "Lantern 0");
        EXPECT_EQ(voices.importVoiceName(file.get(), 2, 1), "Tin Kit 0");
        // Voice 32 lies past the end of bank 2 and has an empty name rather than that of some
        // other voice.
        EXPECT_EQ(voices.importVoiceName(file.get(), 2, 32), "");

        const Sounds before(editor);
        // Refused in turn: a voice from drum bank 2 for normal bank 1, a source voice below 0, and
        // a target voice above 127.
        EXPECT_FALSE(voices.copyToMainVoices(file.get(), 2, 1, 1, 0, true));
        EXPECT_FALSE(voices.copyToMainVoices(file.get(), 0, -1, 1, 0, true));
        EXPECT_FALSE(voices.copyToMainVoices(file.get(), 0, 1, 1, 128, true));
        EXPECT_EQ(Sounds(editor), before);
        EXPECT_TRUE(voices.copyToMainVoices(file.get(), 0, 1, 1, 0, true));
        EXPECT_EQ(editor.bankImage(1)[0], editor.bankImage(0)[1]);
    }
}

TEST_F(LibraryFile, ImportedVoicesReachTheClipboardAndLeaveTheBankAsItWas)
{
    test::EditorMemory editor;
    const auto file = import(editor, "bank.q5v", voiceFileOf(editor));
    const Bytes imported = editor.bankImage(0)[1];
    // Changes the banks after the import, so a copy taken from the editor instead of the file
    // would differ from the voice remembered above.
    test::edit(editor, 4);
    const Sounds before(editor);

    KestraIMemAPIQObject& voices = editor.object();
    // This range reaches past the end of the bank and is refused; the next one fits.
    EXPECT_FALSE(voices.copyToClipboard(0, 127, 128, file.get()));
    ASSERT_TRUE(voices.copyToClipboard(0, 1, 2, file.get()));
    EXPECT_EQ(Sounds(editor), before);
    ASSERT_TRUE(voices.pasteFromClipboard(1, 7));
    EXPECT_EQ(editor.bankImage(1)[7], imported);
}

TEST_F(LibraryFile, AnImportedVoiceSoundsLikeAStoredOneAndIsForgottenWithItsFile)
{
    for (const bool container : {false, true}) {
        test::EditorMemory editor(container ? useContainerForm
                                            : std::function<void(const test::TemporaryFolder&)>());
        KestraIMemAPIQObject& voices = editor.object();
        // Released because closeImportFile() below ends the file's life; a unique_ptr kept here
        // would be a second owner.
        CLibraryFile* file = import(editor, "bank.q5v", voiceFileOf(editor)).release();
        // Returns what one audition sends. The port is emptied first, and the spy exists before
        // the audition starts, so that progress 100 cannot be missed even if it comes at once.
        const auto messagesOf = [&](const std::function<void()>& audition) {
            const QSignalSpy progress(&voices, &KestraIMemAPIQObject::bulkProgressChanged);
            editor.port.take();
            audition();
            EXPECT_TRUE(test::waitUntil([&] { return progress.contains(QVariantList{100}); }));
            return editor.port.take();
        };
        for (const short bank : {short{0}, short{2}}) {
            const auto stored = messagesOf([&] { voices.monitorVoice(bank, 1); });
            // Renames the stored voice after its messages were recorded. The import can match them
            // just by reading from the file.
            voices.setVoiceName(bank, 1, "Changed");
            EXPECT_TRUE(messagesOf([&] { voices.monitorImportVoice(file, bank, 1); }) == stored) << bank;
        }

        voices.setMonitorVoice(0, 1, file, true);
        voices.closeImportFile(file);
        // Reuses the pointer as an output: it comes back null because closing the file also
        // removed it from the monitored voice.
        int bank = 0;
        int voice = 0;
        voices.getMonitorVoice(bank, voice, file);
        EXPECT_EQ(file, nullptr);
    }
}

TEST_F(LibraryFile, AnOlderFileGetsInitialVoicesWhereItEndsAndADocumentIsNoImport)
{
    test::EditorMemory editor;
    const std::string contents = voiceFileOf(editor);

    // The first 20000 bytes still contain voice 1 of bank 0 but not voice 5 of bank 1, which
    // therefore reads as an initial voice.
    const auto file = import(editor, "old.q0v", contents.substr(0, 20000));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->voiceName(0, 1), "Lantern 0");
    EXPECT_EQ(file->voiceName(1, 5), "Init Voice");
    ASSERT_TRUE(editor.object().copyToMainVoices(file.get(), 1, 5, 0, 1, false));
    EXPECT_EQ(editor.bankImage(0)[1], editor.memory().importCategory(1));

    // These contents load under an import's extension, so here it is the extension of a document
    // that gets them refused.
    EXPECT_FALSE(import(editor, "song.kpx", contents));
    EXPECT_FALSE(import(editor, "foreign.q5v", "X" + contents.substr(1)));
    EXPECT_EQ(m_user.messages(), QStringList(2, "Error opening file"));
}

TEST_F(LibraryFile, AContainerSurvivesSavingAndIsRefusedWhenItPointsAstray)
{
    test::EditorMemory editor(useContainerForm);
    test::edit(editor);
    ASSERT_TRUE(editor.memory().fileSave(m_files.file("song.kpx")));
    const std::string saved = m_files.read("song.kpx");
    Sounds expected(editor);
    // Saving through memory() brings no mute or solo switches back, so the 32 switches are
    // expected to be clear.
    expected.switches.assign(32, '.');

    std::string changedCatalogue = saved;
    // The first "DAT0" stands in the catalogue, so this flips one bit there and leaves the chunks
    // themselves intact.
    changedCatalogue[saved.find("DAT0") + 7] ^= 1;
    // The last chunk of that id is the multi's, so the voices before it are sound.
    std::string astray = saved;
    astray[saved.rfind("DAT0") + 32 + 8] = '\x7F';

    test::edit(editor, 4);
    const Sounds before(editor);
    for (const std::string& damaged : {changedCatalogue, astray, saved.substr(0, saved.size() - 1)}) {
        m_files.write("bad.kpx", damaged);
        EXPECT_FALSE(editor.memory().fileOpen(m_files.file("bad.kpx")));
        EXPECT_EQ(Sounds(editor), before);
    }
    // The intact file still opens after three refusals and replaces the edits made since it was
    // saved.
    ASSERT_TRUE(editor.memory().fileOpen(m_files.file("song.kpx")));
    EXPECT_EQ(Sounds(editor), expected);
}

TEST_F(LibraryFile, ADefinitionWhoseVoicesDoNotFitSavesNothing)
{
    test::EditorMemory editor([](const test::TemporaryFolder& folder) {
        constexpr const char* kMap = "KVEDITOR/Marlo/QuillonMARLO.tpm";
        std::string map = folder.read(kMap);
        // The inserted line stands ahead of the definition's own fileSize entry and declares 200
        // bytes, too few for the voices.
        folder.write(kMap, map.insert(map.find("fileSize="), "fileSize=200\n"));
    });
    // The old contents show that the save is given up before it touches an existing file.
    m_files.write("song.kpx", "old");
    EXPECT_FALSE(editor.memory().fileSave(m_files.file("song.kpx")));
    EXPECT_EQ(m_files.read("song.kpx"), "old");
}

} // namespace
