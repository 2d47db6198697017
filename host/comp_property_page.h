#pragma once

#include "host/server_use.h"
#include "host/simple_marshaller.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/property_page.h"

#include <memory>
#include <mutex>

class CompIHxInitialise;
class EditorView;

/// Shows an editor inside a window of the host. On a host's thread `Activate`, `Show` and `Move` answer
/// `S_OK` at once; `Deactivate` and the last release wait for the GUI thread. Sizes are in the host's pixels.
class CompIPropertyPage final : public ComObject<IPropertyPage> {
public:
    CompIPropertyPage(ServerUse serverUse, IUnknown* outer);

    HRESULT SetPageSite(IUnknown*) override { return S_OK; }
    HRESULT Activate(HWND parent, const RECT* area, bool modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PropertyPageInfo* out) override;
    /// Holds a reference to the editor until `Deactivate`. Any other object is ignored.
    HRESULT SetObjects(std::uint32_t count, IUnknown** objects) override;
    HRESULT Show(std::uint32_t command) override;
    HRESULT Move(const RECT* area) override;
    HRESULT IsPageDirty() override { return S_OK; }
    HRESULT Apply() override { return S_OK; }
    HRESULT Help(const wchar_t*) override { return S_OK; }
    HRESULT TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

private:
    ~CompIPropertyPage() override;
    void finalRelease() override;

    ComPtr<CompIHxInitialise> component() const;
    /// Null unless the editor is in a host window.
    std::shared_ptr<EditorView> openView() const;
    /// Runs the call on the GUI thread. Only that thread learns its answer.
    HRESULT handOver(std::function<HRESULT()> call);
    void leaveHost();
    void closeView(std::function<void()> then);

    const ServerUse m_serverUse;
    mutable std::mutex m_mutex;
    ComPtr<CompIHxInitialise> m_component;
    std::shared_ptr<EditorView> m_view;
};
