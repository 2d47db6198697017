#pragma once

#include "addons/common/owned_extension.h"
#include "addons/dialogs/quillon_toolbar.h"

class IClientServices;

/// The toolbar as an extension: what its buttons do, and the title that it shows.
class ToolbarIEditorExtensions final : public CQuillonToolbar, public OwnedExtension {
    Q_OBJECT

public:
    ToolbarIEditorExtensions(IGenericEditorPluginInterface* owner, IClientServices* services,
                             QMainWindow* window);

    HRESULT EX_setMemAPI(IMemAPI* api) override;
    HRESULT EX_execute() override { return S_OK; }
    IMemAPI* memoryAPI() const { return attachedMemAPI(); }

public slots:
    void launchSetup();
    void launchSave();
    void launchOpen();
    void launchTransmit();
    void launchReceive();
    void launchMixer();

    // For buttons that a voice editor would add.
    void launchStore();
    void OnShowEditWindow();
    void OnMonitor();
    void OnImport();
    void OnStore() { launchStore(); }
    void OnCompare();
    void OnShowLibraryWindow();
    void OnEnterCompareMode(bool on);

    // Both show the document's present name and state, whatever they are given.
    void OnDirty(bool) override { refreshTitle(); }
    void SetDisplayString(const QString&) override { refreshTitle(); }

private:
    void refreshTitle();

    IClientServices* const m_services;
};
