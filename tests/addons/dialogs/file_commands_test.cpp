/*
 * Runs New, Open, Save, Save As and Import on real files in a temporary folder, with the answers
 * to their file choosers and questions queued in advance. The master volume marks the document:
 * the constructor sets it to kEdited, so a test can tell whether the edit was kept, replaced or
 * loaded again. runCommand() returns once a command and whatever it set off are over, so title,
 * files and volume can be checked straight after it.
 */
#include "console/service/library_file.h"
#include "tests/addons/dialogs/dialog_rig.h"

#include <QFileInfo>

namespace test {
namespace {

using testing::ElementsAre;

class FileCommands : public DialogRig {
protected:
    static constexpr int kEdited = 11;

    FileCommands() { editor.set(kMasterVolume, kEdited); }

    void saveAs(const char* name)
    {
        answers.chooseFile(files.file(name));
        runCommand(SaveAs);
    }
    bool holdsTheEdit() const { return editor.get(kMasterVolume) == kEdited; }

    const TemporaryFolder files;
};

TEST_F(FileCommands, ASavedEditComesBackAndRubbishChangesNothing)
{
    EXPECT_EQ(title(), "Untitled*");
    answers.chooseFile(files.file("song"));
    runCommand(Save);
    EXPECT_EQ(title(), files.file("song.kpx"));

    runCommand(New);
    EXPECT_EQ(title(), "Untitled");
    EXPECT_FALSE(holdsTheEdit());
    answers.chooseFile(files.file("song.kpx"));
    runCommand(Open);
    EXPECT_TRUE(holdsTheEdit());

    files.write("rubbish.kpx", "0123456789");
    answers.chooseFile(files.file("rubbish.kpx"));
    runCommand(Open);
    EXPECT_THAT(answers.messages(), ElementsAre("Error opening file"));
    EXPECT_EQ(title(), files.file("song.kpx"));
    EXPECT_TRUE(holdsTheEdit());
}

TEST_F(FileCommands, SaveAsAddsOnlyAMissingExtension)
{
    // The part after the last dot counts as an extension even if it is a foreign one, so
    // "take.bak" does not become "take.bak.kpx".
    for (const char* name : {"my.song.kpx", "take.bak"}) {
        saveAs(name);
        EXPECT_TRUE(QFileInfo::exists(files.file(name)));
        EXPECT_EQ(title(), files.file(name));
    }
    // A bare extension is no file name: nothing is written, and the folder still holds the two
    // files from the loop.
    saveAs(".kpx");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), 2);
}

TEST_F(FileCommands, OnlyYesOverwritesAnotherFileAndSaveNeverAsks)
{
    files.write("song.kpx", "precious");
    // The first run takes "song", which becomes the existing "song.kpx", and answers No. The
    // second names the file in full and dismisses the question. Neither may touch the file.
    answers.chooseFile(files.file("song")).press(QMessageBox::No).chooseFile(files.file("song.kpx")).reject();
    runCommand(SaveAs);
    runCommand(SaveAs);
    EXPECT_EQ(files.read("song.kpx"), "precious");

    answers.chooseFile(files.file("song")).press(QMessageBox::Yes);
    runCommand(SaveAs);
    const std::string first = files.read("song.kpx");
    EXPECT_NE(first, "precious");

    editor.set(kMasterVolume, kEdited + 1);
    runCommand(Save);
    EXPECT_TRUE(files.read("song.kpx") != first);
    const QString question = "Overwrite \n'" + files.file("song.kpx") + "'?";
    // Three questions for three runs of Save As; the plain Save in between the checks added none.
    EXPECT_THAT(answers.messages(), ElementsAre(question, question, question));
}

TEST_F(FileCommands, NewWaitsForTheSaveThatItAskedFor)
{
    // The document is modified and has no name, so Yes leads to a file chooser first. New may
    // clear the document only after that save is done.
    answers.press(QMessageBox::Yes).chooseFile(files.file("song"));
    runCommand(New);
    EXPECT_TRUE(QFileInfo::exists(files.file("song.kpx")));
    EXPECT_EQ(title(), "Untitled");
    EXPECT_FALSE(holdsTheEdit());
}

TEST_F(FileCommands, ASaveThatDoesNotTakePlaceDropsTheWaitingNew)
{
    files.write("taken.kpx", "precious");
    // The save can fall through in three ways: the chooser is cancelled, overwriting is refused,
    // or the command objects are deleted while the chooser is open.
    const std::function<void()> waysOut[] = {
        [&] { answers.reject(); },
        [&] { answers.chooseFile(files.file("taken")).press(QMessageBox::No); },
        [&] {
            answers.answer([&](QDialog& chooser) {
                // Deleting a child changes the window's own list, so the loop walks over a copy.
                for (QObject* const each : QObjectList(window->children())) {
                    if (each->inherits("FileIEditorExtensions"))
                        delete each;
                }
                chooser.reject();
            });
        },
    };
    for (char name[] = "a"; const auto& wayOut : waysOut) {
        memory.setCurrentFileName({});
        memory.setDocDirty(true);
        answers.press(QMessageBox::Yes);
        wayOut();
        runCommand(New);

        // A later save that succeeds must not wake the dropped New, which would reset the title
        // and the edit.
        saveAs(name);
        EXPECT_EQ(title(), files.file(name) + ".kpx");
        EXPECT_TRUE(holdsTheEdit()) << name;
        ++name[0];
    }
}

TEST_F(FileCommands, AnImportKeepsTheNameAndModifiesTheDocument)
{
    saveAs("song");
    // The leading imageSize() bytes of the saved library serve as a voice file for the import.
    files.write("bank.kvx",
                files.read("song.kpx").substr(0, CLibraryFile(editor.memory().voiceMap(), {}).imageSize()));
    answers.chooseFile(files.file("bank.kvx"));
    runCommand(Import);
    EXPECT_EQ(answers.shown().back().text, "Marlo Sondry files (*.kvx)");
    EXPECT_EQ(title(), files.file("song.kpx") + '*');

    const std::string before = files.read("song.kpx");
    editor.set(kMasterVolume, kEdited + 1);
    answers.chooseFile(files.file("bank.kvx")).press(QMessageBox::Yes);
    runCommand(Import);
    EXPECT_TRUE(files.read("song.kpx") != before);
    EXPECT_EQ(title(), files.file("song.kpx") + '*') << "one that has waited for a save is an import too";
}

TEST_F(FileCommands, TheWindowMayGoUnderAFileDialog)
{
    answers.answer([this](QDialog&) { window.reset(); });
    // open() is used because runCommand() would go on to read the children of a window that no
    // longer exists.
    open(SaveAs);
    EXPECT_TRUE(waitUntil([this] { return !window; }));
    EXPECT_TRUE(memory.isDocDirty());
}

} // namespace
} // namespace test
