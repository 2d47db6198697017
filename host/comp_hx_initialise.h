#pragma once

#include "host/add_on_descriptor.h"
#include "host/input_output.h"
#include "host/product.h"
#include "host/server_use.h"
#include "host/simple_marshaller.h"
#include "include/mem_api.h"
#include "platform/com_object.h"
#include "platform/halyard/component.h"

#include <QPointer>

#include <optional>

class CompIHxEventFilter;
class CompIHxNotificationSink;
class CompIHxServices;
class CompIPersistStream;
class CompISpecifyPropertyPages;
class CUserInterfaceServer;
class EditorIPrefsQuery;
class HostSubscription;
class QMdiArea;
class QRect;

/// The editor component: one for each editor that a host opens. It owns the add-ons, the memory API, the
/// port proxies, the preferences, the window manager and the objects behind its other interfaces.
///
/// Any thread that holds a reference may call, unless an operation says otherwise. The last release tears the
/// editor down on the GUI thread.
class CompIHxInitialise final : public ComObject<IHxInitialise> {
public:
    CompIHxInitialise(ServerUse serverUse, IUnknown* outer);

    HRESULT innerQuery(const IID& iid, void** out) override;
    HRESULT Initialise(IUnknown* host, IHxEventOutput* output, std::uint32_t reserved1,
                       std::uint32_t reserved2, std::uint32_t* flags) override;
    HRESULT Uninitialise() override;

    /// The folder of the component library.
    static QString moduleFolder();

    /// Comes before the memory API's lock. Guards initialising and uninitialising, and calls to all add-ons.
    std::recursive_mutex& lock() const { return m_lock; }

    /// Null before the first successful `Initialise`.
    IMemAPI* memoryAPI() const { return m_memory; }
    /// Null once the tear-down has begun.
    CUserInterfaceServer* windowManager() const { return m_windowManager.get(); }
    bool documentModified() const;
    void setDocumentModified(bool modified);

    // These may be called under the memory API's lock.

    /// Null while uninitialised.
    ComPtr<IUnknown> hostObject() const;
    /// Null for an index without a proxy.
    std::shared_ptr<TInputOutput> portProxy(unsigned index) const;
    /// Has every proxy read the host's port lists.
    void refreshPorts();
    /// Binds the instrument's proxy to the ports that the preferences name.
    void applyInstrumentPorts();
    /// In the host's pixels: the size that the host last gave the page, or else the default size, which
    /// `Initialise` measures on the screen of the editor's main window, or of one made then.
    QSize editorSize() const;
    void setEditorSize(QSize size);

    /// Does its work once, when there is a memory API.
    void initialiseAddOns(IClientServices* services);

    // GUI thread

    AddOnList& addOnList() { return m_addOns; }
    void broadcastUiEvent(UiEvent event);
    /// Makes the workspace or moves it into `parent`, hidden; null parks it. Elsewhere it is only returned.
    QMdiArea* workspace(QWidget* parent);
    /// The widget that holds the workspace, if there is one.
    QWidget* workspaceParent() const;
    /// Fills the menu bar that the window manager was given.
    void buildMenus(CUserInterfaceServer& server);
    /// Opens an extension of each add-on with that id. The null id opens the `OpenWithAll` extensions of all.
    /// `out` takes the last window opened, and `geometry` places a new one; both may be null.
    void openAddOnExtension(unsigned modifierFlags, bool activate, const QUuid& id, int index, QWidget** out,
                            CUserInterfaceServer& server, const QRect* geometry);

private:
    ~CompIHxInitialise() override;

    HRESULT provideMemory();
    /// [GUI thread]
    void measureDefaultEditorSize();
    void attachToHost(IUnknown* host, IHxEventOutput* output);
    PortProxies portProxies() const;

    void finalRelease() override;
    void dispose(const TSimpleMarshaller::Finish& finish);

    const ServerUse m_serverUse;
    mutable std::recursive_mutex m_lock;
    std::atomic<bool> m_disposing = false;

    std::unique_ptr<EditorIPrefsQuery> m_preferences;
    std::unique_ptr<CUserInterfaceServer> m_windowManager;
    AddOnList m_addOns;
    bool m_addOnsInitialised = false; ///< Under `m_lock`.
    QPointer<QMdiArea> m_workspace;

    ComPtr<IUnknown> m_memoryFactory;
    ComPtr<IMemAPI> m_ownedMemory; ///< Made and released on the GUI thread.
    std::atomic<IMemAPI*> m_memory = nullptr;

    const std::unique_ptr<CompIHxNotificationSink> m_notificationSink;
    const std::unique_ptr<CompISpecifyPropertyPages> m_propertyPages;
    const std::unique_ptr<CompIHxEventFilter> m_eventFilter;
    const std::unique_ptr<CompIPersistStream> m_persistStream;
    const std::unique_ptr<CompIHxServices> m_services;

    mutable std::mutex m_leafLock; ///< Guards what follows.
    ComPtr<IUnknown> m_host;
    std::unique_ptr<HostSubscription> m_subscription;
    PortProxies m_proxies;
    std::optional<QSize> m_editorSize;
    QSize m_defaultEditorSize = kDefaultEditorSize;
};
