#pragma once

#include "addons/common/owned_extension.h"

#include <QFileDialog>
#include <QPointer>

/// One command of the File menu. It chooses the name; the memory service does the reading and writing, asks
/// about unsaved changes and reports failures.
class FileIEditorExtensions final : public QObject, public OwnedExtension {
    Q_OBJECT

public:
    enum class Mode { Open, Import, Save, SaveAs, New };

    FileIEditorExtensions(Mode mode, IGenericEditorPluginInterface* owner, QWidget* parent);

    /// A save that has not taken place counts as cancelled.
    ~FileIEditorExtensions() override;

public slots:
    /// Runs the command and schedules the deletion.
    HRESULT EX_execute() override;

signals:
    void fileNew();
    void fileOpen(const QString& name, bool import);
    void fileSave(const QString& name);
    void fileSaveCancelled();

private:
    struct Question {
        QFileDialog::AcceptMode mode;
        const char* objectName;
        const char* caption;
        const char* filter;
    };

    void bindTo(IMemAPI& api) override;

    void open(const Question& question, bool import);
    void save();
    void cancelSave();

    // These run dialogs, under which the command can be destroyed. An empty name means no.
    static QString chooseName(QWidget* parent, const Question& question, const QString& start);
    static QString chooseSaveName(QWidget* parent, const QString& currentName);

    /// Connects the signal to the memory's slot for as long as `emitSignal` takes.
    template <class Emit>
    void tellMemory(const char* signal, const char* slot, Emit emitSignal);

    QWidget* window() const { return static_cast<QWidget*>(parent()); }

    const Mode m_mode;
    bool m_saveOwed;
    QPointer<QObject> m_memory; ///< Null once the memory API is gone.
};
