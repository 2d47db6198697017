#pragma once

#include "addons/common/add_on.h"
#include "addons/dialogs/extension_table.h"
#include "addons/dialogs/file_editor_extensions.h"

#include <QPointer>
#include <QWidget>

/// Owns the menus File, Setup and Help, the toolbar, the file commands and every dialog.
class DialogsAddOn final : public AddOn {
public:
    DialogsAddOn();

    /// Also applies the stored knob mode and binds the stored ports.
    HRESULT Initialise(IMemAPI* api, IClientServices* services) override;

    HRESULT Notify(UiEvent event) override;

private:
    ~DialogsAddOn() override;

    std::optional<ExtensionInfo> describe(unsigned index) const override;
    QWidget* create(unsigned windowIndex) override;

    /// Null while the editor is in no window.
    QWidget* mainWindow() const;

    /// False for an extension that is a window.
    bool startCommand(DialogsExtension extension, QWidget* parent);
    void startFileCommand(FileIEditorExtensions::Mode mode, QWidget* parent);
    void endWithAddOn(QObject* waiting);

    QWidget* createToolbar(QWidget* parent);
    QWidget* createDialog(DialogsExtension extension, QWidget* parent);
    QWidget* createList(DialogsExtension extension, QWidget* parent);
    template <class Dialog>
    Dialog* adapt(QWidget* parent, const char* name = nullptr);

    std::atomic<IMemAPI*> m_api = nullptr;
    QPointer<QWidget> m_toolbar;
    QList<QPointer<QObject>> m_waiting;
};
