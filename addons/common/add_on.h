#pragma once

#include "include/editor_plugin_interface.h"
#include "include/extension_info.h"
#include "platform/com_object.h"

#include <atomic>
#include <optional>

/// The library's one entry point; each add-on defines it as `new (std::nothrow)` of its own class.
KV_ENTRY_POINT IGenericEditorPluginInterface* marlo_quillon_factory();

/// What all add-on objects share. A subclass describes its extensions and creates them.
class AddOn : public ComObject<IGenericEditorPluginInterface> {
public:
    /// Keeps the services.
    HRESULT Initialise(IMemAPI* api, IClientServices* services) override;

    HRESULT Reserved4() override { return S_OK; }
    HRESULT Notify(UiEvent) override { return S_OK; }
    int GetExtensionCount(HRESULT* status) final;

    /// Null and `E_FAIL` for an index that `describe` refuses.
    ExtensionInfo* GetExtensionInfo(unsigned index, HRESULT* status) final;

    ExtensionInfo* GetExtensionInfoAlt(unsigned index, HRESULT* status) final;
    HRESULT FreeExtensionInfo(ExtensionInfo* info) final;
    QWidget* CreateExtension(unsigned windowIndex, HRESULT* status) final;
    IEditorExtensions* QueryExtension(QWidget* window, HRESULT* status) final;
    HRESULT AttachExtension(QWidget*, unsigned) override { return E_NOTIMPL; }

    /// Null before `Initialise`.
    IClientServices* services() const { return m_services; }

protected:
    AddOn(const QUuid& id, int extensionCount);

    /// The record of an extension, or nothing. The caller fills in the add-on's id.
    virtual std::optional<ExtensionInfo> describe(unsigned index) const = 0;

    /// See `CreateExtension`.
    virtual QWidget* create(unsigned windowIndex) = 0;

    /// The extension behind a window that may be null or another add-on's. By default the window itself.
    virtual IEditorExtensions* extensionOf(QWidget* window) const;

private:
    const QUuid m_id;
    const int m_extensionCount;
    std::atomic<IClientServices*> m_services = nullptr;
};
