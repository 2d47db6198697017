/*
 * Carries out one file command: new, open, import or save. EX_execute() picks the action from the
 * mode, asks for a file name where needed, and passes the result on through tellMemory(), which
 * connects a signal to the memory API and emits it. m_saveOwed records that a save is not yet
 * settled; if it is still set when the object is destroyed, the destructor reports a cancellation.
 * Dialogs run their own event loop, so the object may be destroyed under them and is checked
 * afterwards.
 */
#include "addons/dialogs/file_editor_extensions.h"

#include "addons/dialogs/memory_links.h"
#include "addons/dialogs/support.h"
#include "utilities/message_box.h"

namespace {

constexpr const char* kDocumentFilter = "Marlo Quillon files (*.kpx)";
constexpr const char* kImportFilter = "Marlo Sondry files (*.kvx)";
constexpr const char* kOpenCaption = "Choose a File to Open";

bool mayOverwrite(QWidget* parent, const QString& name)
{
    // Only an explicit Yes passes; another result keeps the existing file.
    return NS_Utilities::showMessage(QMessageBox::Warning, parent, messageCaption(),
                                     sharedText("Overwrite \n'%1'?").arg(name),
                                     {QMessageBox::No, QMessageBox::Yes})
           == QMessageBox::Yes;
}

} // namespace

FileIEditorExtensions::FileIEditorExtensions(Mode mode, IGenericEditorPluginInterface* owner, QWidget* parent)
    : QObject(parent)
    , OwnedExtension(owner)
    , m_mode(mode)
    , m_saveOwed(mode == Mode::Save || mode == Mode::SaveAs)
{}

FileIEditorExtensions::~FileIEditorExtensions()
{
    cancelSave();
}

void FileIEditorExtensions::bindTo(IMemAPI& api)
{
    m_memory = api.MAPI_qself();
}

template <class Emit>
void FileIEditorExtensions::tellMemory(const char* signal, const char* slot, Emit emitSignal)
{
    if (!m_memory || !attachedMemAPI())
        return;
    // The connection must exist before the signal is emitted, or the memory API would not receive
    // it.
    MemoryLinks links(this);
    links.toMemory(*attachedMemAPI(), signal, slot);
    emitSignal();
}

HRESULT FileIEditorExtensions::EX_execute()
{
    const QPointer alive(this);
    if (m_memory) {
        switch (m_mode) {
        case Mode::Open:
            open({QFileDialog::AcceptOpen, "Open Quillon File", kOpenCaption, kDocumentFilter}, false);
            break;
        case Mode::Import:
            open({QFileDialog::AcceptOpen, "Open Sondry File", kOpenCaption, kImportFilter}, true);
            break;
        case Mode::Save:
        case Mode::SaveAs:
            save();
            break;
        case Mode::New:
            tellMemory(SIGNAL(fileNew()), SLOT(fileNew()), [this] { emit fileNew(); });
            break;
        }
    }
    // A dialog may have run meanwhile, with the parent and this object destroyed under it.
    if (alive)
        deleteLater();
    return S_OK;
}

void FileIEditorExtensions::open(const Question& question, bool import)
{
    const QPointer alive(this);
    const QString name = chooseName(window(), question, QDir::currentPath());
    if (alive && !name.isEmpty())
        tellMemory(SIGNAL(fileOpen(QString, bool)), SLOT(fileOpen(QString, bool)),
                   [&] { emit fileOpen(name, import); });
}

void FileIEditorExtensions::save()
{
    IKestraVoiceData* const voices = voiceDataOf(attachedMemAPI());
    if (!voices) {
        m_saveOwed = false;
        return;
    }

    const QPointer alive(this);
    QString name = voices->getCurrentFileName();
    // A plain Save asks only when the document has no name yet; Save As asks each time and starts
    // from the current name.
    if (m_mode == Mode::SaveAs || name.isEmpty())
        name = chooseSaveName(window(), name);
    // If the object is gone, its destructor has already dealt with the owed save, and members can
    // no longer be read.
    if (!alive)
        return;

    if (name.isEmpty()) {
        cancelSave();
        return;
    }
    // Cleared before the signal, so that the destructor cannot report a cancellation after the
    // save.
    m_saveOwed = false;
    tellMemory(SIGNAL(fileSave(QString)), SLOT(fileSave(QString)), [&] { emit fileSave(name); });
}

// A New or Open may be waiting for this save, and must not be set off by a later one.
void FileIEditorExtensions::cancelSave()
{
    // The flag is cleared before anything is sent, so a second call, such as the destructor's,
    // sends nothing.
    if (std::exchange(m_saveOwed, false))
        tellMemory(SIGNAL(fileSaveCancelled()), SLOT(fileSaveCancelled()),
                   [this] { emit fileSaveCancelled(); });
}

QString FileIEditorExtensions::chooseName(QWidget* parent, const Question& question, const QString& start)
{
    const QPointer dialog = new QFileDialog(parent);
    // Tear-down cannot reject a native dialog, and Qt's own overwrite question would precede the extension.
    dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog->setObjectName(sharedText(question.objectName));
    dialog->setWindowTitle(sharedText(question.caption));
    dialog->setNameFilter(question.filter);
    dialog->setAcceptMode(question.mode);
    dialog->setFileMode(question.mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
    // A folder is just opened; a path such as songs/a.kpx opens songs with a.kpx selected.
    if (const QFileInfo place(start); place.isDir()) {
        dialog->setDirectory(start);
    } else {
        dialog->setDirectory(place.path());
        dialog->selectFile(place.fileName());
    }

    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The pointer reads null if the parent was destroyed during exec(), and then the name stays
    // empty.
    QString name = dialog && accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return name;
}

QString FileIEditorExtensions::chooseSaveName(QWidget* parent, const QString& currentName)
{
    const Question question{QFileDialog::AcceptSave, "Save Quillon Information",
                            "Choose a filename to save under", kDocumentFilter};
    QString name = chooseName(parent, question, currentName.isEmpty() ? QDir::currentPath() : currentName);
    const QFileInfo chosen(name);
    // Catches a cancelled dialog and a name that is only a suffix, such as .kpx.
    if (chosen.baseName().isEmpty())
        return {};
    // The name song becomes song.kpx, while song.old keeps its suffix. The overwrite question
    // comes after this, so it is about the final name.
    if (chosen.completeSuffix().isEmpty())
        name += sharedText(".kpx");
    return !QFileInfo::exists(name) || mayOverwrite(parent, name) ? name : QString();
}
