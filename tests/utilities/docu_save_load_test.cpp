/*
 * Drives the saving, loading and discarding of a document through a minimal implementation, Note,
 * whose file is its plain text. The fixture holds a temporary folder, a queue of prepared dialog
 * answers and a changed note without a file. Each test queues the answers in the order in which
 * the dialogs will appear, calls the document and then compares the result code, the file, the
 * dialogs shown and the dirty and saved flags.
 */
#include "tests/support/dialog_answers.h"
#include "tests/support/printers.h"
#include "tests/support/temporary_folder.h"
#include "utilities/docu_save_load.h"
#include "utilities/modal_dialog_observer.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

/// A document whose file is its text. A file that starts with '!' is of another kind.
struct Note : NS_Utilities::TDocuSaveLoad {
    using TDocuSaveLoad::DSL_discardCurrentDocument;
    using TDocuSaveLoad::DSL_documentName;
    using TDocuSaveLoad::DSL_documentSaved;
    using TDocuSaveLoad::DSL_registerExtension;
    using TDocuSaveLoad::DSL_replaceExtension;

    QString DSL_moduleName() const override { return "Notes"; }
    QString DSL_documentKind() const override { return "Note"; }
    const char* DSL_hostAppName() const override { return "Host"; }
    void DSL_newSession() override {}
    void DSL_eraseCurrentDocument(int) override { text.clear(); }

    HRESULT DSL_saveViaStream(QDataStream& stream, int format) override
    {
        // The text is written before the result is returned, so a failing streamResult stands for
        // an error after data has already gone out.
        stream.writeRawData(text.constData(), static_cast<int>(text.size()));
        lastFormat = format;
        return streamResult;
    }

    HRESULT DSL_loadViaStream(QDataStream& stream, int) override
    {
        // Appending instead of assigning exposes a load that did not erase the old text first.
        text += stream.device()->readAll();
        return streamResult;
    }

    HRESULT DSL_loadTest(QDataStream& stream, int) override
    {
        // This consumes the first byte, so the caller has to start again from the beginning for
        // the real load. S_FALSE is a success code in COM, so a check for failure alone would miss
        // the refusal.
        return stream.device()->read(1) == "!" ? S_FALSE : S_OK;
    }

    // Tests also call this directly to give the note a name without saving it.
    void DSL_updateDocumentStatus(QString& fileName) override
    {
        DSL_setDocumentName(fileName);
        DSL_setDocumentDirty(false);
        DSL_setDocumentSaved(true);
    }

    // Differs from the "old" that attachToFile() stores, so the file's content shows whether a
    // save went through.
    QByteArray text = "new";
    HRESULT streamResult = S_OK;
    int lastFormat = -1;
};

class Document : public testing::Test {
protected:
    // The order of registration gives the format index: 0 is .xyz and 1 is .txt.
    Document()
    {
        m_note.DSL_registerExtension(".xyz", "Editor files");
        m_note.DSL_registerExtension(".txt", "Text");
        m_note.DSL_setDocumentDirty(true);
    }

    /// Leaves the note clean, with the file c.xyz that holds "old", and with another text.
    void attachToFile()
    {
        m_folder.write("c.xyz", "old");
        QString name = m_folder.file("c.xyz");
        m_note.DSL_updateDocumentStatus(name);
    }

    void expectFlags(bool dirty, bool saved) const
    {
        EXPECT_EQ(m_note.DSL_documentDirty(), dirty);
        EXPECT_EQ(m_note.DSL_documentSaved(), saved);
    }

    test::TemporaryFolder m_folder;
    test::DialogAnswers m_dialogs;
    Note m_note;
};

TEST_F(Document, SaveAsksForANameOnceAndGivesItTheFormatsEnding)
{
    // The chosen ending .old is replaced by that of format 0. Only one file name is queued,
    // because the second save must reuse the first one.
    m_dialogs.chooseFile(m_folder.file("c.old"));
    EXPECT_EQ(m_note.DSL_save(nullptr, 0), S_OK);
    EXPECT_EQ(m_folder.read("c.xyz"), "new");

    m_note.text = "newer";
    EXPECT_EQ(m_note.DSL_save(nullptr, 0), S_OK);
    EXPECT_EQ(m_folder.read("c.xyz"), "newer");
    EXPECT_THAT(m_dialogs.shown(),
                ElementsAre(FieldsAre("Choose a filename to save under", "Editor files( *.xyz);;Text( *.txt)",
                                      testing::_, true)));
}

TEST_F(Document, ASecondaryFormatDoesNotCountAsSaved)
{
    // The dot in the folder name must not be taken for the start of an ending: a.b/c has none and
    // becomes a.b/c.tab.
    m_folder.write("a.b/other", "");
    m_note.DSL_replaceExtension(1, ".tab");
    // Only formats 0 and 1 exist, so this index is out of range and must do no harm.
    m_note.DSL_replaceExtension(2, ".bad");
    m_dialogs.chooseFile(m_folder.file("a.b/c"), "Text( *.tab)");
    EXPECT_EQ(m_note.DSL_save(nullptr, 0), S_OK);
    EXPECT_EQ(m_folder.read("a.b/c.tab"), "new");
    EXPECT_EQ(m_note.lastFormat, 1);
    // Saving in format 1 writes the file, but the document stays changed and unsaved.
    expectFlags(true, false);
}

TEST_F(Document, OnlyYesAndACompleteSaveReplaceAFile)
{
    attachToFile();
    const QString name = m_folder.file("c.xyz");
    const QString question = "A file called " + name + " already exists. Do you want to overwrite it?";
    m_dialogs.chooseFile(name).press(QMessageBox::No);
    EXPECT_EQ(m_note.DSL_saveAs(nullptr, 0), E_FAIL);
    EXPECT_THAT(m_dialogs.messages(), ElementsAre(question, "Document \"" + name + "\" not saved."));

    m_note.streamResult = E_UNEXPECTED;
    m_dialogs.chooseFile(name).press(QMessageBox::Yes);
    EXPECT_EQ(m_note.DSL_saveAs(nullptr, 0), E_UNEXPECTED);
    // The note had already written "new" when it reported the error, so unfinished output must not
    // reach the existing file. The flags were clean and saved before, and the failure turns both
    // around.
    EXPECT_EQ(m_folder.read("c.xyz"), "old");
    expectFlags(true, false);

    m_note.streamResult = S_OK;
    m_dialogs.chooseFile(name).press(QMessageBox::Yes);
    EXPECT_EQ(m_note.DSL_saveAs(nullptr, 0), S_OK);
    EXPECT_EQ(m_folder.read("c.xyz"), "new");
}

TEST_F(Document, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding the file size limit raises this signal, which ends the process by default. When it
    // is ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);

    // The short text fails only when it is flushed, the long one while it is written.
    for (const int length : {100, 100'000}) {
        attachToFile();
        m_note.text.fill('x', length);
        // Only the soft limit drops to 10 bytes. Without privileges a lowered hard limit could not
        // be raised again.
        const rlimit tiny{10, before.rlim_max};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        m_dialogs.press(QMessageBox::Ok);
        const HRESULT result = m_note.DSL_save(nullptr, 0);
        // Restored before the checks, so that other files of the process can grow again whatever
        // the outcome.
        setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_EQ(result, E_FAIL);
        EXPECT_EQ(m_folder.read("c.xyz"), "old");
        expectFlags(true, false);
    }
}

TEST_F(Document, AFileThatDoesNotOpenIsReportedAndLeavesTheFlags)
{
    QString name = m_folder.file("gone/c.xyz");
    m_note.DSL_updateDocumentStatus(name);
    EXPECT_EQ(m_note.DSL_save(nullptr, 0), E_FAIL);

    // Only c.old exists, but loading replaces the ending as saving does and therefore looks for
    // c.xyz, which is missing.
    m_folder.write("c.old", "");
    m_dialogs.chooseFile(m_folder.file("c.old"));
    EXPECT_EQ(m_note.DSL_load(nullptr, 0), E_FAIL);
    EXPECT_THAT(m_dialogs.messages(),
                ElementsAre("Could not open '" + name + "' for writing: No such file or directory",
                            "Could not open '" + m_folder.file("c.xyz")
                                + "' for reading: No such file or directory"));
    // Neither failure touches the state set by DSL_updateDocumentStatus() above: unchanged and
    // saved.
    expectFlags(false, true);
}

TEST_F(Document, ChangesAreDiscardedOnlyOnNo)
{
    TModalDialogObserver observer;
    // Three ways to abort follow, one for each attempt: the Cancel button, a cancel from outside
    // through the observer, and Yes followed by a rejected file dialog. The last one asks for a
    // file because the note has no name yet.
    m_dialogs.press(QMessageBox::Cancel).answer([&](QDialog&) { observer.cancelAllDialogs(); });
    m_dialogs.press(QMessageBox::Yes).reject();
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_EQ(m_note.DSL_discardCurrentDocument(nullptr, 0), E_ABORT) << attempt;
        expectFlags(true, false);
    }
    EXPECT_THAT(m_dialogs.shown().front(), FieldsAre("Save Changes... - Note", "Save changes to Untitled 1?",
                                                     QMessageBox::Question, false));

    attachToFile();
    m_note.DSL_setDocumentDirty(true);
    QWidget window;
    window.setWindowTitle("Editor");
    m_dialogs.press(QMessageBox::No);
    // The widget passed is a child, so the caption "Editor" has to come from the window around it.
    EXPECT_EQ(m_note.DSL_discardCurrentDocument(new QWidget(&window), 0), S_OK);
    EXPECT_EQ(m_dialogs.shown().back().caption, "Editor - Note");
    expectFlags(false, false);
    // The document is clean now, so this succeeds without a question, and no answer is queued for
    // it.
    EXPECT_EQ(m_note.DSL_discardCurrentDocument(nullptr, 0), S_OK);
}

TEST_F(Document, LoadReplacesTheDocumentByTheWholeFile)
{
    m_folder.write("c.xyz", "stored");
    m_dialogs.press(QMessageBox::No).chooseFile(m_folder.file("c.xyz"));
    EXPECT_EQ(m_note.DSL_load(nullptr, 0), S_OK);
    // Neither the former "new" nor a missing first byte may show here, so the note was erased and
    // the file was read from its start after the test.
    EXPECT_EQ(m_note.text, "stored");
    expectFlags(false, true);

    m_note.streamResult = E_UNEXPECTED;
    m_dialogs.chooseFile(m_folder.file("c.xyz"));
    EXPECT_EQ(m_note.DSL_load(nullptr, 0), E_UNEXPECTED);
    // The failed load may have left part of a file in the note, so it counts as changed and
    // unsaved.
    expectFlags(true, false);
}

TEST_F(Document, ACancelledOrRefusedLoadKeepsTheChanges)
{
    m_dialogs.press(QMessageBox::No).reject();
    EXPECT_EQ(m_note.DSL_load(nullptr, 0), E_ABORT);
    // Answering No is not final: the changes are given up only once a file is chosen and accepted.
    expectFlags(true, false);

    m_folder.write("c.xyz", "!other");
    m_dialogs.press(QMessageBox::No).chooseFile(m_folder.file("c.xyz"));
    EXPECT_EQ(m_note.DSL_load(nullptr, 0), E_FAIL);
    EXPECT_THAT(m_dialogs.shown().back(),
                FieldsAre("Notes - Note", "Different Kinds of Data!", QMessageBox::Critical, false));
    EXPECT_EQ(m_note.text, "new");
    expectFlags(true, false);
}

TEST_F(Document, WithoutAFormatNothingIsAskedOrTouched)
{
    Note bare;
    EXPECT_EQ(bare.DSL_save(nullptr, 0), E_FAIL);
    EXPECT_EQ(bare.DSL_load(nullptr, 0), E_FAIL);
    EXPECT_THAT(m_dialogs.shown(), IsEmpty());
}

TEST_F(Document, ACopyKeepsTheFlagsAndTheCountOfUntitledNames)
{
    EXPECT_EQ(m_note.DSL_documentName(), "Untitled 1");
    Note copy = m_note;
    EXPECT_TRUE(copy.DSL_documentDirty());
    QString none;
    // An empty name asks for a fresh untitled one. The copy carries the count on from 1 and gets
    // 2.
    copy.DSL_updateDocumentStatus(none);
    EXPECT_EQ(copy.DSL_documentName(), "Untitled 2");
}

TEST_F(Document, AHeaderMatchesByKindAndMajorVersion)
{
    // The fields are separated by semicolons, with the version second and the kind fourth. Kinds
    // compare with case. For versions only the whole part counts, so 1.9 accepts 1.7 and 2.0 does
    // not. An empty third field makes both overloads refuse the header.
    EXPECT_TRUE(m_note.DSL_checkFileFormat("k", "x;1.7;y;k"));
    EXPECT_FALSE(m_note.DSL_checkFileFormat("K", "x;1.7;y;k"));
    EXPECT_FALSE(m_note.DSL_checkFileFormat("k", "x;1.7;;k"));
    EXPECT_TRUE(m_note.DSL_checkFileFormat(1.9F, "x;1.7;y;k"));
    EXPECT_FALSE(m_note.DSL_checkFileFormat(2.0F, "x;1.7;y;k"));
    EXPECT_FALSE(m_note.DSL_checkFileFormat(1.0F, "x;1.7;;k"));
}

} // namespace
