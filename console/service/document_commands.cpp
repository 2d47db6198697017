/*
 * Replaces, saves and imports documents, asking first when changes would be lost. If the user
 * chooses to save, the command ends there and leaves its item in `m_todo`; `fileSave` later takes
 * the item and starts the command again. Work on the synth memory goes through `busyWith`, while
 * questions and error messages are shown outside it.
 */
#include "console/service/document_commands.h"

#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "console/service/library_file.h"
#include "include/add_on_ids.h"
#include "include/client_services.h"
#include "include/mem_api_lock.h"
#include "utilities/message_box.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace {

// Only marked for translation here; `report` translates it when shown, so the context must be the
// same in both places.
constexpr const char* kOpenFailure = QT_TRANSLATE_NOOP("@default", "Error opening file");
constexpr const char* kSaveFailure = QT_TRANSLATE_NOOP("@default", "Error saving file");

constexpr int kLastImportableClass = 3;

/// The part of a bank that the files of an older instrument lack.
struct MissingVoices {
    int fileClass;
    int category;
    int first;
};
// Each row covers voices from `first` to the end of the category. A file of class 1 gets all of
// category 1 and category 2 from voice 16 on; class 3 has no row and is left as it is.
constexpr MissingVoices kMissingVoices[] = {{0, 1, 0}, {0, 2, 16}, {1, 1, 0}, {1, 2, 16}, {2, 5, 0}};

/// The work runs under the lock and the wait cursor.
template <class Work>
auto busyWith(KestraIMemAPIQObject& owner, Work work)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared before the lock, so it is destroyed after it: the lock is released first, then the
    // cursor is restored, also when the work throws.
    const auto restore = qScopeGuard(QGuiApplication::restoreOverrideCursor);
    const MemAPILock lock(&owner.server());
    return work(owner.memory());
}

} // namespace

DocumentCommands::DocumentCommands(KestraIMemAPIQObject& owner)
    : m_owner(owner)
{}

bool DocumentCommands::promptSaveChanges(TODO_ITEM todo)
{
    // Drops what an earlier prompt left waiting, so that after No, Cancel or an unmodified
    // document no later save sets it off.
    setTodoItem(TODO_ITEM::None);
    if (!m_owner.isDocDirty())
        return true;

    const auto answer = NS_Utilities::showMessage(
        QMessageBox::Warning, m_owner.topLevelWidget(),
        QCoreApplication::translate("@default", "Save Quillon Information"),
        QCoreApplication::translate("@default", "Save the modified Multi-Part data?"),
        {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel});

    IClientServices* services = m_owner.server().MAPI_cs();
    if (answer == QMessageBox::Yes && services) {
        // Set before the extension opens, so that a save made within that call already finds it.
        setTodoItem(todo);
        QWidget* command = nullptr;
        services->CS_openExtension(&GUID_DialogsAddOn, ExtensionIndex::kSave, &command, nullptr, true);
    }
    // The document stays modified until it really is replaced: the file to be opened may yet be refused.
    return answer == QMessageBox::No;
}

void DocumentCommands::fileNew()
{
    if (!promptSaveChanges(TODO_ITEM::NewDocument))
        return;

    KestraIMemAPI& server = m_owner.server();
    busyWith(m_owner, [&](CSynthMemory& memory) {
        // Stopped under the same lock that covers the new maps, so no transfer can step in between
        // and fill them.
        m_owner.stopEveryTransfer();
        memory.createMaps();
        for (const int port : {IMemAPI::kInstrumentPort, IMemAPI::kConsolePort})
            server.MAPI_associate(server.MAPI_ioProxy(port), server.MAPI_prefs(), port, nullptr);
        m_owner.NotifyAll();
    });
    m_owner.DSL_setDocumentDirty(true);
    // With the flag clear, the next New or Open passes the prompt without a question.
    m_owner.setDocDirty(false);
    emit m_owner.newDoc();
    m_owner.setCurrentFileName({});
}

void DocumentCommands::fileOpen(const QString& name, bool import)
{
    // Name and import flag are kept before the prompt, because after Yes this call returns and
    // `fileSave` needs both to repeat it.
    setOpenFileName(name);
    m_openAsImport = import;
    if (!promptSaveChanges(TODO_ITEM::OpenDocument))
        return;

    const bool opened = busyWith(m_owner, [&](CSynthMemory& memory) {
        // A refused file returns before the transfers are stopped, and the current file name and
        // modified flag stay as they were.
        if (!memory.fileOpen(name))
            return false;
        // Still under the lock, or the rest of a receive would mix with the document.
        m_owner.stopEveryTransfer();
        return true;
    });
    if (!opened) {
        report(kOpenFailure);
        return;
    }
    m_owner.NotifyAll();
    m_owner.setCurrentFileName(name);
    m_owner.DSL_setDocumentDirty(true);
    m_owner.setDocDirty(import);
}

void DocumentCommands::fileSave(const QString& name)
{
    // Taken before writing, so a failed save also drops the waiting command and a later save does
    // not replace the document unexpectedly.
    const TODO_ITEM todo = std::exchange(m_todo, TODO_ITEM::None);
    const bool saved = busyWith(m_owner, [&](CSynthMemory& memory) {
        const bool written = memory.fileSave(name);
        // Still under the lock, or an edit from the console could count as saved.
        if (written)
            m_owner.setDocDirty(false);
        return written;
    });
    if (!saved) {
        report(kSaveFailure);
        return;
    }
    emit m_owner.voiceLibrarySaved();
    m_owner.setCurrentFileName(name);

    // The save has cleared the modified flag, so the repeated command passes its prompt unless an
    // edit has come in since. The name is copied because `fileOpen` takes a reference and assigns
    // to the very member it would refer to.
    if (todo == TODO_ITEM::NewDocument)
        fileNew();
    else if (todo == TODO_ITEM::OpenDocument)
        fileOpen(QString(getOpenFileName()), m_openAsImport);
}

std::unique_ptr<CLibraryFile> DocumentCommands::loadImportFile(const QString& path)
{
    const int fileClass = importFileClass(path);
    auto import = busyWith(m_owner, [&](CSynthMemory& memory) {
        // Classes 0 to 3 are opened; -1 or 4 gives null without an attempt, and the user sees the
        // same message as for a file that fails to open.
        auto file =
            fileClass >= 0 && fileClass <= kLastImportableClass ? memory.openImportFile(path) : nullptr;
        if (file)
            fillMissingVoices(*file, fileClass);
        return file;
    });
    if (!import)
        report(kOpenFailure);
    return import;
}

void DocumentCommands::fillMissingVoices(CLibraryFile& import, int fileClass) const
{
    // One initial voice is copied into every missing place. For class 1, a category 2 of 20 voices
    // has 16 to 19 replaced, and one of 16 voices none. Without an initial voice the row is
    // skipped.
    for (const MissingVoices& missing : kMissingVoices) {
        const auto initial =
            missing.fileClass == fileClass ? m_owner.memory().importCategory(missing.category) : std::nullopt;
        for (int voice = missing.first; initial && voice < import.voiceCount(missing.category); ++voice)
            import.replaceVoice(missing.category, voice, *initial);
    }
}

void DocumentCommands::report(const char* failure) const
{
    NS_Utilities::showMessage(QMessageBox::Information, m_owner.topLevelWidget(),
                              QCoreApplication::translate("@default", "Marlo Editor"),
                              QCoreApplication::translate("@default", failure));
}
