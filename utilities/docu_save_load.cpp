/*
 * Runs the dialogs and file transfers around a document whose contents a derived class reads and
 * writes through a prepared stream. Saving settles the name and format, then fills a temporary
 * file that replaces the old one on success. Loading first offers to save the current document,
 * then tests the chosen file while that document still exists, and only then erases it and reads.
 * A transfer that has begun ends in finishTransfer, which marks a failure or reports a success in
 * the primary format to the derived class.
 */
#include "utilities/docu_save_load.h"

#include "utilities/data_stream.h"
#include "utilities/gui_state.h"
#include "utilities/message_box.h"
#include "utilities/threading.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileDialog>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace NS_Utilities {
namespace {

// Index of the format that was registered first, which is also the choice when a filter names
// none.
constexpr int kPrimaryFormat = 0;

constexpr int kVersionField = 1;
constexpr int kKindField = 3;
constexpr int kHeaderFields = 4;

std::optional<QString> headerField(const QVariant& header, int index)
{
    // Empty parts are dropped before counting: "a;2.1;b;k" has four fields, with the version at
    // index 1, while "a;;b;k" has three and gives nothing, so both format checks fail.
    const QStringList fields = header.toString().split(';', Qt::SkipEmptyParts);
    return fields.size() >= kHeaderFields ? std::optional(fields[index]) : std::nullopt;
}

QString notSavedText(const QString& fileName)
{
    return QObject::tr("Document \"%1\" not saved.").arg(fileName);
}

} // namespace

TDocuSaveLoad::~TDocuSaveLoad() = default;

HRESULT TDocuSaveLoad::DSL_save(QWidget* parent, int)
{
    if (m_formats.isEmpty())
        return E_FAIL;

    parent = dialogParent(parent);
    QString name = DSL_documentName();
    QString filter;
    // Without the dialog the filter stays empty and names no extension, so a document that has a
    // file is saved in the primary format.
    const bool needsName = !DSL_documentSaved();
    if (needsName) {
        // The overwrite question must be about the name with its final ending, so the dialog may not ask it.
        name = QFileDialog::getSaveFileName(parent, QObject::tr("Choose a filename to save under"), name,
                                            DSL_prompt(), &filter, QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty())
            return E_ABORT;
    }

    const int format = DSL_appendExt(name, filter);
    if (needsName && !DSL_confirmOverwrite(DSL_documentKind(), name, parent)) {
        showError(parent, notSavedText(name));
        return E_FAIL;
    }
    return writeFile(parent, name, format);
}

HRESULT TDocuSaveLoad::DSL_saveAs(QWidget* parent, int context)
{
    // The cleared flag is what makes DSL_save ask for a name.
    DSL_setDocumentSaved(false);
    return DSL_save(parent, context);
}

HRESULT TDocuSaveLoad::DSL_load(QWidget* parent, int context)
{
    if (m_formats.isEmpty())
        return E_FAIL;

    parent = dialogParent(parent);
    // Kept because discarding may clear the flag, while the document survives if a later step
    // stops the load.
    const bool wasDirty = DSL_documentDirty();
    // A cancelled or failed save in there also ends the load, with the old document untouched.
    if (const HRESULT discarded = DSL_discardCurrentDocument(parent, context); discarded != S_OK)
        return discarded;

    QString filter;
    QString name = QFileDialog::getOpenFileName(parent, QObject::tr("Choose a document to load"), {},
                                                DSL_prompt(), &filter);
    // A No to the save question clears the saved flag, so a dirty document becomes dirty again.
    // After a Yes the derived class has set that flag on success, and the document stays
    // unchanged.
    if (name.isEmpty()) {
        // Changes that the user was ready to give up are still there.
        DSL_setDocumentDirty(wasDirty && !DSL_documentSaved());
        return E_ABORT;
    }

    const int format = DSL_appendExt(name, filter);
    QFile file(name);
    if (const HRESULT checked = checkFile(parent, context, file, format); failed(checked)) {
        DSL_setDocumentDirty(wasDirty);
        return checked;
    }

    // The emptied document is shown before reading starts.
    DSL_eraseCurrentDocument(format);
    // Lets the window repaint but holds back clicks and keys, because the document is halfway
    // through its replacement.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QDataStream stream(&file);
    prepareStream(stream);
    const HRESULT result = DSL_loadViaStream(stream, format);
    file.close();
    return finishTransfer(result, name, format);
}

HRESULT TDocuSaveLoad::DSL_okToLoad(QWidget* parent, int, QFile& file)
{
    if (file.open(QIODevice::ReadOnly))
        return S_OK;

    showError(parent,
              QObject::tr("Could not open '%1' for reading: %2").arg(file.fileName(), file.errorString()));
    return E_FAIL;
}

bool TDocuSaveLoad::DSL_documentDirty() const
{
    return m_dirty.value;
}

void TDocuSaveLoad::DSL_setDocumentDirty(bool dirty)
{
    m_dirty.value = dirty;
}

bool TDocuSaveLoad::DSL_checkFileFormat(const QString& kind, const QVariant& header) const
{
    return headerField(header, kKindField) == kind;
}

bool TDocuSaveLoad::DSL_checkFileFormat(const float& version, const QVariant& header) const
{
    const auto field = headerField(header, kVersionField);
    // Compares whole parts: 2.1 and 2.9 both give 2 and match, while 3.0 does not. Text that is no
    // number counts as 0.
    return field && std::floor(field->toFloat()) == std::floor(version);
}

bool TDocuSaveLoad::DSL_documentSaved() const
{
    return m_saved;
}

void TDocuSaveLoad::DSL_setDocumentSaved(bool saved)
{
    m_saved = saved;
}

HRESULT TDocuSaveLoad::DSL_loadTest(QDataStream&, int)
{
    return S_OK;
}

QString TDocuSaveLoad::DSL_documentKind() const
{
    return {};
}

void TDocuSaveLoad::DSL_registerExtension(const QString& extension, const QString& description)
{
    m_formats.append({extension, description});
}

void TDocuSaveLoad::DSL_replaceExtension(int index, const QString& extension)
{
    if (index >= 0 && index < m_formats.size())
        m_formats[index].extension = extension;
}

QString TDocuSaveLoad::DSL_documentName() const
{
    // The name is made on first use and kept, so repeated calls agree. The counter moves on only
    // when the name has been emptied again.
    if (m_name.isEmpty())
        m_name = QObject::tr("Untitled %1").arg(m_nextUntitled++);
    return m_name;
}

void TDocuSaveLoad::DSL_setDocumentName(const QString& name)
{
    m_name = name;
}

HRESULT TDocuSaveLoad::DSL_discardCurrentDocument(QWidget* parent, int)
{
    if (!cancelPopupWidgets())
        return E_ABORT;
    // Tested before the thread, so that a document without changes can be discarded where no
    // question could be asked.
    if (!DSL_documentDirty())
        return S_OK;
    if (!mainThreadRunning())
        return E_ABORT;

    parent = dialogParent(parent);
    switch (showMessage(QMessageBox::Question, parent,
                        DSL_caption(DSL_documentKind(), parent, QObject::tr("Save Changes...")),
                        QObject::tr("Save changes to %1?").arg(DSL_documentName()),
                        {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})) {
    case QMessageBox::Yes:
        // A save that is cancelled or fails returns its own code, which keeps the caller from
        // replacing the document.
        return DSL_save(parent, 0);
    case QMessageBox::No:
        // DSL_load relies on this to tell a No from a completed save when its file dialog is
        // cancelled.
        DSL_setDocumentSaved(false);
        DSL_setDocumentDirty(false);
        return S_OK;
    default:
        return E_ABORT;
    }
}

QString TDocuSaveLoad::DSL_prompt() const
{
    QStringList filters;
    for (const Format& format : m_formats)
        filters.append(format.description + "( *" + format.extension + ')');
    return filters.join(";;");
}

QString TDocuSaveLoad::DSL_defaultExt() const
{
    // With no formats registered, this is an empty text.
    return m_formats.value(kPrimaryFormat).extension;
}

int TDocuSaveLoad::DSL_appendExt(QString& fileName, const QString& selectedFilter) const
{
    // Only a dot after the last slash starts an ending: "/a.b/song" stays whole, while
    // "/a/song.old" is cut to "/a/song".
    if (const qsizetype dot = fileName.lastIndexOf('.'); dot > fileName.lastIndexOf('/'))
        fileName.truncate(dot);

    // The first extension found in the filter wins. One that begins another, as ".ab" begins
    // ".abc", must therefore be registered after it.
    for (int index = 0; index < m_formats.size(); ++index) {
        if (selectedFilter.contains(m_formats[index].extension, Qt::CaseInsensitive)) {
            fileName += m_formats[index].extension;
            return index;
        }
    }
    fileName += DSL_defaultExt();
    return kPrimaryFormat;
}

QString TDocuSaveLoad::DSL_caption(const QString& kind, const QWidget* widget, const QString& fallback)
{
    const QString base = widget ? widget->window()->windowTitle() : fallback;
    // The title "Main" and the kind "Song" give "Main - Song"; if either is empty, the dash goes
    // too.
    return base.isEmpty() || kind.isEmpty() ? base + kind : base + " - " + kind;
}

bool TDocuSaveLoad::DSL_confirmOverwrite(const QString& kind, const QString& fileName, QWidget* parent)
{
    if (!QFile::exists(fileName))
        return true;

    const QString question =
        QObject::tr("A file called %1 already exists. Do you want to overwrite it?").arg(fileName);
    return showMessage(QMessageBox::Question, parent,
                       DSL_caption(kind, parent, QObject::tr("Overwrite File?")), question,
                       {QMessageBox::Yes, QMessageBox::No})
           == QMessageBox::Yes;
}

QWidget* TDocuSaveLoad::dialogParent(QWidget* given)
{
    // This class is no widget itself. The cast crosses over to a widget base of the derived object
    // and gives null if there is none.
    return given ? given : dynamic_cast<QWidget*>(this);
}

void TDocuSaveLoad::showError(QWidget* parent, const QString& text) const
{
    showMessage(QMessageBox::Critical, parent, DSL_caption(DSL_documentKind(), parent, DSL_moduleName()),
                text);
}

HRESULT TDocuSaveLoad::writeFile(QWidget* parent, QString& fileName, int format)
{
    // Writes go to a temporary file until commit renames it over the target. Leaving without a
    // commit throws it away and keeps the old file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        showError(parent,
                  QObject::tr("Could not open '%1' for writing: %2").arg(fileName, file.errorString()));
        return E_FAIL;
    }

    QDataStream stream(&file);
    prepareStream(stream);
    // A failure code from the derived class goes back without a message from here; the box below
    // is for a stream or file that failed although the code was S_OK.
    HRESULT result = DSL_saveViaStream(stream, format);

    // `commit` overlooks a failure of the flush that it makes itself.
    if (result == S_OK && !(stream.status() == QDataStream::Ok && file.flush() && file.commit())) {
        showError(parent, notSavedText(fileName));
        result = E_FAIL;
    }
    return finishTransfer(result, fileName, format);
}

/// Leaves a file that may be loaded open at its start.
HRESULT TDocuSaveLoad::checkFile(QWidget* parent, int context, QFile& file, int format)
{
    if (const HRESULT opened = DSL_okToLoad(parent, context, file); failed(opened))
        return opened;

    // This stream ends with the method, so an error that the test leaves in its status does not
    // reach the loading.
    QDataStream stream(&file);
    prepareStream(stream);
    if (DSL_loadTest(stream, format) != S_OK) {
        showError(parent, QObject::tr("Different Kinds of Data!"));
        return E_FAIL;
    }
    return toStatus(file.reset());
}

HRESULT TDocuSaveLoad::finishTransfer(HRESULT result, QString& fileName, int format)
{
    // Success codes other than S_OK count as failures too. Clearing the saved flag makes the next
    // DSL_save ask for a name, so a partly loaded document does not replace a file unasked.
    if (result != S_OK) {
        DSL_setDocumentDirty(true);
        DSL_setDocumentSaved(false);
    } else if (format == kPrimaryFormat) {
        DSL_updateDocumentStatus(fileName);
    }
    return result;
}

} // namespace NS_Utilities
