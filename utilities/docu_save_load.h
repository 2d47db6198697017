#pragma once

#include "platform/status.h"
#include "utilities/export.h"

#include <QList>
#include <QString>

#include <atomic>

class QDataStream;
class QFile;
class QVariant;
class QWidget;

namespace NS_Utilities {

/// Mix-in for the owner of a document: its name and flags, and the dialogs of saving, loading and discarding.
///
/// The derived class supplies the contents, and it marks a success by setting the flags and the name. This
/// class marks a failure: dirty and not saved. Results are `S_OK`, `E_ABORT` when the user cancelled,
/// `E_FAIL` for trouble with the file, or the derived class's own code. A null `parent` means this object, if
/// it is a widget; `context` is only passed on. GUI thread only, except for the dirty flag.
class KVUTILITIES_EXPORT TDocuSaveLoad {
public:
    TDocuSaveLoad() = default;
    TDocuSaveLoad(const TDocuSaveLoad&) = default;
    TDocuSaveLoad& operator=(const TDocuSaveLoad&) = default;
    virtual ~TDocuSaveLoad();

    /// The caption of error boxes that have no parent.
    virtual QString DSL_moduleName() const = 0;
    virtual const char* DSL_hostAppName() const = 0;
    virtual void DSL_newSession() = 0;

    /// Asks for a name unless the document has a file. An old file stays until the new one is complete.
    virtual HRESULT DSL_save(QWidget* parent, int context);
    virtual HRESULT DSL_saveAs(QWidget* parent, int context);
    virtual HRESULT DSL_load(QWidget* parent, int context);

    /// Opens the chosen file for reading, or tells the user why it cannot.
    virtual HRESULT DSL_okToLoad(QWidget* parent, int context, QFile& file);

    /// [any thread] Whether there are changes that no file holds.
    virtual bool DSL_documentDirty() const;
    void DSL_setDocumentDirty(bool dirty);

    /// `format` is the index of a registered extension.
    virtual HRESULT DSL_saveViaStream(QDataStream& stream, int format) = 0;
    virtual HRESULT DSL_loadViaStream(QDataStream& stream, int format) = 0;

    /// Called just before a file is read into the document.
    virtual void DSL_eraseCurrentDocument(int format) = 0;

    /// Called after a successful save or load in the primary format.
    virtual void DSL_updateDocumentStatus(QString& fileName) = 0;

    /// Tests of a header line "any;version;any;kind": the same kind, and the same major version.
    bool DSL_checkFileFormat(const QString& kind, const QVariant& header) const;
    bool DSL_checkFileFormat(const float& version, const QVariant& header) const;

protected:
    /// Whether the document has a file of its own.
    virtual bool DSL_documentSaved() const;
    void DSL_setDocumentSaved(bool saved);

    /// Looks at a file before the document is erased; anything but `S_OK` refuses it.
    virtual HRESULT DSL_loadTest(QDataStream& stream, int format);

    /// A word that is added to the captions; none by default.
    virtual QString DSL_documentKind() const;

    /// An extension includes its dot. The first format is the primary one; with none, save and load fail.
    void DSL_registerExtension(const QString& extension, const QString& description);
    void DSL_replaceExtension(int index, const QString& extension);

    /// A document whose name is empty gets the next "Untitled" one.
    QString DSL_documentName() const;
    void DSL_setDocumentName(const QString& name);

    /// Offers to save unsaved changes. `S_OK` means that the document may be replaced. Off the GUI thread
    /// nobody can be asked, so a dirty document gives `E_ABORT`.
    HRESULT DSL_discardCurrentDocument(QWidget* parent, int context);

private:
    struct Format {
        QString extension;
        QString description;
    };

    struct CopyableFlag {
        CopyableFlag() = default;
        CopyableFlag(const CopyableFlag& other) { *this = other; }
        CopyableFlag& operator=(const CopyableFlag& other)
        {
            value = other.value.load();
            return *this;
        }

        std::atomic<bool> value = false;
    };

    QString DSL_prompt() const;
    QString DSL_defaultExt() const;

    /// Gives the name the ending of the format that the filter names, and returns that format.
    int DSL_appendExt(QString& fileName, const QString& selectedFilter) const;

    static QString DSL_caption(const QString& kind, const QWidget* widget, const QString& fallback);
    static bool DSL_confirmOverwrite(const QString& kind, const QString& fileName, QWidget* parent);

    QWidget* dialogParent(QWidget* given);
    void showError(QWidget* parent, const QString& text) const;
    HRESULT writeFile(QWidget* parent, QString& fileName, int format);
    HRESULT checkFile(QWidget* parent, int context, QFile& file, int format);
    HRESULT finishTransfer(HRESULT result, QString& fileName, int format);

    CopyableFlag m_dirty;
    bool m_saved = false;
    QList<Format> m_formats;
    mutable QString m_name;
    mutable int m_nextUntitled = 1;
};

} // namespace NS_Utilities
