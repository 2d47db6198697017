/*
 * The component that the host creates: it joins the host, the memory API, the add-ons and the
 * workspace, and answers for the interfaces of its parts. Initialise has the memory API made on
 * the GUI thread, drops an earlier host, makes one proxy for each port and then opens the MIDI
 * intake. Uninitialise undoes the connection but keeps the memory API, so a host can attach again.
 * The last release runs finalRelease, which hands the tear-down to dispose. m_lock covers whole
 * operations and is taken again by nested calls; m_leafLock covers brief access to shared members.
 */
#include "host/comp_hx_initialise.h"

#include "appserver/foreign_window_wrapper.h"
#include "appserver/gui_call.h"
#include "console/service/mem_api_factory.h"
#include "host/comp_hx_event_filter.h"
#include "host/comp_hx_notification_sink.h"
#include "host/comp_hx_services.h"
#include "host/comp_persist_stream.h"
#include "host/comp_specify_property_pages.h"
#include "host/editor_prefs_query.h"
#include "host/host_subscription.h"
#include "host/menu_builder.h"
#include "host/nested_work.h"
#include "host/user_interface_server.h"
#include "include/mem_api_lock.h"
#include "platform/module.h"
#include "platform/thread_priority.h"
#include "utilities/docu_save_load.h"
#include "utilities/threading.h"

#include <QMainWindow>
#include <QMdiArea>

namespace {

/// How long the host's last release waits for the tear-down, which then goes on without it.
constexpr std::chrono::milliseconds kDisposeLimit{4000};
constexpr QRgb kWorkspaceColour = 0x3B434E;

NS_Utilities::TDocuSaveLoad* documentOf(const IMemAPI* memory)
{
    // Null when there is no memory API yet or when its object is not a document, which the callers
    // must allow for.
    return memory ? dynamic_cast<NS_Utilities::TDocuSaveLoad*>(memory->MAPI_qself()) : nullptr;
}

} // namespace

CompIHxInitialise::CompIHxInitialise(ServerUse serverUse, IUnknown* outer)
    : ComObject(outer)
    , m_serverUse(std::move(serverUse))
    , m_preferences(std::make_unique<EditorIPrefsQuery>(*this))
    , m_windowManager(std::make_unique<CUserInterfaceServer>(*this))
    , m_addOns(discoverAddOns(moduleFolder()))
    , m_memoryFactory(ComPtr<IUnknown>::adopt(MemAPI_Factory()))
    , m_notificationSink(std::make_unique<CompIHxNotificationSink>(*this))
    , m_propertyPages(std::make_unique<CompISpecifyPropertyPages>(unknown()))
    , m_eventFilter(std::make_unique<CompIHxEventFilter>(*this))
    , m_persistStream(std::make_unique<CompIPersistStream>(*this))
    , m_services(std::make_unique<CompIHxServices>(*this))
{}

CompIHxInitialise::~CompIHxInitialise() = default;

QString CompIHxInitialise::moduleFolder()
{
    return QFile::decodeName(platform::moduleFolder(platform::thisModule()).c_str());
}

HRESULT CompIHxInitialise::innerQuery(const IID& iid, void** out)
{
    // Asks the parts from left to right and stops at the first that answers, so at most one of
    // them fills the pointer.
    const auto offer = [&](auto&... objects) { return (... || (objects->innerQuery(iid, out) == S_OK)); };
    const bool found =
        ComObject::innerQuery(iid, out) == S_OK
        || offer(m_services, m_eventFilter, m_persistStream, m_notificationSink, m_propertyPages);
    return found ? S_OK : E_NOINTERFACE;
}

HRESULT CompIHxInitialise::Initialise(IUnknown* host, IHxEventOutput* output, std::uint32_t, std::uint32_t,
                                      std::uint32_t* flags)
{
    if (!host || !flags)
        return E_INVALIDARG;
    *flags &= kHxProcessMidi;

    // Done before m_lock is taken, because it waits for the GUI thread, which may itself want that
    // lock, as in buildMenus.
    const HRESULT status = provideMemory();
    {
        const std::scoped_lock lock(m_lock);
        // A repeated call first lets go of the earlier host and its ports. It takes m_lock again,
        // so the lock has to be recursive.
        Uninitialise();
        {
            const std::scoped_lock leaf(m_leafLock);
            m_host = ComPtr(host);
        }
        // Without a memory API the host is still remembered, but no ports are made.
        if (succeeded(status))
            attachToHost(host, output);
    }

    // Made with both locks free; the one it replaces is destroyed on return, again outside them.
    auto subscription = std::make_unique<HostSubscription>(host, unknown());
    {
        const std::scoped_lock leaf(m_leafLock);
        m_subscription.swap(subscription);
    }
    if (failed(status))
        return status;

    // Comes last, when the filter has its proxies; until then it refuses events.
    m_eventFilter->setEnabled(true);
    m_persistStream->beginLoading();
    return S_OK;
}

// The memory API owns timers, so it must be made on the GUI thread.
HRESULT CompIHxInitialise::provideMemory()
{
    if (m_memory)
        return S_OK;
    if (!m_memoryFactory)
        return E_UNEXPECTED;

    // The captured reference keeps this object alive while the call is under way on the GUI
    // thread.
    const auto create = [this, self = ComPtr(this)] {
        // The host asks for the page's size on threads that must not wait for this one.
        measureDefaultEditorSize();
        // Tested again on the GUI thread: m_memory is set only on attaching, so an earlier call
        // may already have made the object.
        if (m_ownedMemory)
            return S_OK;
        const HRESULT status = m_memoryFactory->QueryInterface(IMemAPI::kId, m_ownedMemory.out());
        // A factory that reports success but delivers nothing still counts as a failure.
        if (!m_ownedMemory)
            return failed(status) ? status : E_UNEXPECTED;
        // The workspace and the memory API can come in either order; whichever is made second
        // connects the two, here or in workspace().
        if (m_workspace)
            m_ownedMemory->MAPI_setWorkspace(m_workspace);
        return S_OK;
    };
    return TSimpleMarshaller::call(create).value_or(E_FAIL);
}

// The host counts the screen's pixels, which a scale factor makes more than Qt's. The main window converts
// by its own ratio; before there is one, by the ratio that it will have when it is made.
void CompIHxInitialise::measureDefaultEditorSize()
{
    const auto* const mainWindow = qobject_cast<const CForeignWindowWrapper*>(workspaceParent());
    const qreal ratio =
        mainWindow ? mainWindow->hostPixelRatio() : CForeignWindowWrapper::hostPixelRatioOfNew();
    const std::scoped_lock leaf(m_leafLock);
    // At a ratio of 1.5, a side of 200 becomes 300 of the host's pixels.
    m_defaultEditorSize = kDefaultEditorSize * ratio;
}

void CompIHxInitialise::attachToHost(IUnknown* host, IHxEventOutput* output)
{
    // The owning pointer is used because m_memory stays null on the first attachment until the
    // ports are associated; only then can other code see the memory API.
    IMemAPI* const memory = m_ownedMemory.get();
    PortProxies proxies;
    for (int index = 0; std::cmp_less(index, memory->MAPI_proxiesNeeded()); ++index) {
        const auto& proxy =
            proxies.emplace_back(std::make_shared<TInputOutput>(unknown(), host, output, index));
        memory->MAPI_associate(proxy.get(), m_preferences.get(), index, m_windowManager.get());
        proxy->setMemAPI(memory);
    }
    // The filter gets its copy first, since the move below empties the local list.
    m_eventFilter->setProxies(proxies);
    {
        const std::scoped_lock leaf(m_leafLock);
        m_proxies = std::move(proxies);
    }

    // The first time, binding the ports is left to the add-ons.
    const bool again = m_memory.exchange(memory) != nullptr;
    if (again)
        memory->MAPI_setPortsFromPreferences();
    else
        initialiseAddOns(m_windowManager.get());
}

HRESULT CompIHxInitialise::Uninitialise()
{
    // What is taken out here goes in the reverse order: the proxies before the host.
    ComPtr<IUnknown> host;
    PortProxies proxies;
    std::unique_ptr<HostSubscription> subscription;

    // Declared after the three objects above, so the lock is released before they are destroyed
    // and their last references dropped.
    const std::scoped_lock lock(m_lock);
    {
        const std::scoped_lock leaf(m_leafLock);
        subscription.swap(m_subscription);
        proxies.swap(m_proxies);
    }
    // Ended with m_leafLock free and before the ports go.
    subscription.reset();
    m_eventFilter->setEnabled(false);
    {
        const MemAPILock memoryLock(m_memory);
        // With nothing attached the list is empty, so the memory API is not touched while it is
        // still null.
        for (const auto& proxy : proxies) {
            // Null pointers with the port's index undo the association made in attachToHost.
            memoryAPI()->MAPI_associate(nullptr, nullptr, proxy->index(), nullptr);
            proxy->close();
        }
    }
    // The filter shares ownership of the proxies and must give up its list, or they would outlive
    // this call.
    m_eventFilter->setProxies({});

    const std::scoped_lock leaf(m_leafLock);
    // Only moved out here; the reference to the host is dropped on return, after the proxies.
    std::swap(host, m_host);
    return S_OK;
}

void CompIHxInitialise::finalRelease()
{
    // The host may take and drop references while its ports are disconnected.
    if (m_disposing.exchange(true))
        return;
    Uninitialise();
    if (IMemAPI* const memory = m_memory)
        memory->MAPI_closingDown(true);

    // The tear-down is not run on the spot: a broadcast may still be looping over the add-ons
    // further up the stack, and dispose destroys them.
    const auto begin = [this](const TSimpleMarshaller::Finish& finish) {
        NestedWork::afterUnwinding(m_windowManager->modalDialogObserver(),
                                   [this, finish] { dispose(finish); });
    };
    TSimpleMarshaller::wait(begin, kDisposeLimit);
}

// Nobody holds a reference any more, so no lock is needed; and none may be held while threads are joined.
void CompIHxInitialise::dispose(const TSimpleMarshaller::Finish& finish)
{
    {
        const platform::ScopedThreadPriority priority(platform::ThreadPriority::TimeCritical);
        // First, because the intake's thread locks and uses the memory API that is destroyed
        // below.
        m_eventFilter->stop();
        m_windowManager.reset();
        delete m_workspace;
        // The add-ons were given a plain pointer to the memory API, so they are released while it
        // still exists.
        m_addOns.clear();
        // Cleared before the owner lets go, so that code reading m_memory finds null instead of a
        // dangling pointer.
        m_memory = nullptr;
        m_ownedMemory.reset();
        m_memoryFactory.reset();
        // After the memory API, which was handed a plain pointer to the preferences for each port.
        m_preferences.reset();
    }
    // Calls that were posted on behalf of this editor run first.
    postToGuiThread([this, finish] {
        // The deletion comes before finish, so whoever waits is told only when the object is gone.
        // The closure has its own copy of finish and needs no member after this.
        delete this;
        finish(S_OK);
    });
}

bool CompIHxInitialise::documentModified() const
{
    const auto* const document = documentOf(m_memory);
    // Without a document there is nothing to save, which counts as unmodified.
    return document && document->DSL_documentDirty();
}

void CompIHxInitialise::setDocumentModified(bool modified)
{
    if (auto* const document = documentOf(m_memory))
        document->DSL_setDocumentDirty(modified);
}

ComPtr<IUnknown> CompIHxInitialise::hostObject() const
{
    const std::scoped_lock leaf(m_leafLock);
    // The returned pointer holds its own reference, so the host stays valid for the caller even if
    // Uninitialise runs next.
    return m_host;
}

PortProxies CompIHxInitialise::portProxies() const
{
    const std::scoped_lock leaf(m_leafLock);
    return m_proxies;
}

std::shared_ptr<TInputOutput> CompIHxInitialise::portProxy(unsigned index) const
{
    const std::scoped_lock leaf(m_leafLock);
    // An index past the end gives null: with two proxies, 0 and 1 are served and 2 is not. The
    // same holds while no host is attached.
    return index < m_proxies.size() ? m_proxies[index] : nullptr;
}

void CompIHxInitialise::refreshPorts()
{
    // Works on a copy, so m_leafLock is not held while the proxies refresh, and goes from the last
    // port to the first.
    const PortProxies proxies = portProxies();
    std::for_each(proxies.rbegin(), proxies.rend(), [](const auto& proxy) { proxy->refreshPortLists(); });
}

void CompIHxInitialise::applyInstrumentPorts()
{
    const MemAPILock memoryLock(m_memory);
    const auto proxy = portProxy(IMemAPI::kInstrumentPort);
    if (!proxy)
        return;
    // Where the preferences name no port, the one from the user's settings stays.
    const auto port = [&](int direction) {
        // Decided for each direction by itself: if only the input is named, the input changes and
        // the output keeps its present port.
        const QUuid preferred = m_preferences->PQ_portId(direction == TInputOutput::kOutput);
        return preferred.isNull() ? proxy->portId(direction) : preferred;
    };
    proxy->setPorts({port(TInputOutput::kInput), port(TInputOutput::kOutput)}, proxy->index());
}

QSize CompIHxInitialise::editorSize() const
{
    const std::scoped_lock leaf(m_leafLock);
    // A size once set wins over the default, even when the default is measured again later.
    return m_editorSize.value_or(m_defaultEditorSize);
}

void CompIHxInitialise::setEditorSize(QSize size)
{
    const std::scoped_lock leaf(m_leafLock);
    m_editorSize = size;
}

void CompIHxInitialise::initialiseAddOns(IClientServices* services)
{
    const std::scoped_lock lock(m_lock);
    // The flag is set only if there is a memory API, as the test stops before the exchange
    // otherwise. A call that comes too early therefore does not use up the one initialisation.
    if (!m_memory || std::exchange(m_addOnsInitialised, true))
        return;
    for (const TAddOnDescriptor& descriptor : m_addOns)
        descriptor.addOn->Initialise(m_memory, services);
}

void CompIHxInitialise::broadcastUiEvent(UiEvent event)
{
    const NestedWork scope;
    const std::scoped_lock lock(m_lock);
    // The add-ons hear of the event before the memory API does.
    for (const TAddOnDescriptor& descriptor : m_addOns)
        descriptor.addOn->Notify(event);
    if (IMemAPI* const memory = m_memory)
        memory->MAPI_uiEvent(event);
}

QMdiArea* CompIHxInitialise::workspace(QWidget* parent)
{
    // Widgets may be made and moved on the GUI thread only, so other threads just get the present
    // pointer, which may be null.
    if (!NS_Utilities::mainThreadRunning())
        return m_workspace;

    if (!m_workspace) {
        m_workspace = new QMdiArea;
        m_workspace->setObjectName(kEditorName);
        m_workspace->setBackground(QColor(kWorkspaceColour));
        m_workspace->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_workspace->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Otherwise one maximized window would pass its state on to each that is reopened after it.
        m_workspace->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
        if (m_ownedMemory)
            m_ownedMemory->MAPI_setWorkspace(m_workspace);
    }
    // A main window owns its central widget, so the workspace is taken out of that role before it
    // gets a new parent.
    if (auto* const mainWindow = qobject_cast<QMainWindow*>(workspaceParent()))
        mainWindow->takeCentralWidget();
    // With no parent given it is parked, as a widget without one would become a window of its own.
    // Qt hides a widget whose parent changes, so showing it again is up to the caller.
    m_workspace->setParent(parent ? parent : m_windowManager->parkingWidget(true));
    m_workspace->move(0, 0);
    return m_workspace;
}

QWidget* CompIHxInitialise::workspaceParent() const
{
    return m_workspace ? m_workspace->parentWidget() : nullptr;
}

void CompIHxInitialise::buildMenus(CUserInterfaceServer& server)
{
    const std::scoped_lock lock(m_lock);
    // Does nothing if attaching has already initialised the add-ons; otherwise they must be ready
    // before they are asked for menus.
    initialiseAddOns(&server);
    addAddOnMenus(m_addOns, m_memory, server);
    server.UI_buildWindowsMenu();
    // Sent last, when the menus are complete.
    broadcastUiEvent(UiEvent::Built);
}

void CompIHxInitialise::openAddOnExtension(unsigned modifierFlags, bool activate, const QUuid& id, int index,
                                           QWidget** out, CUserInterfaceServer& server, const QRect* geometry)
{
    // A guarded pointer, because opening a later window may destroy an earlier one; it then turns
    // null.
    QPointer<QWidget> last;
    for (TAddOnDescriptor& descriptor : m_addOns) {
        if (!id.isNull() && descriptor.id != id)
            continue;
        QWidget* opened = nullptr;
        // A null id means all add-ons with all their extensions, and the index is ignored. The
        // window is asked for only if the caller wants it, so last stays null when out is null.
        server.openExtension(activate, id.isNull() ? CUserInterfaceServer::kAllExtensions : index,
                             &descriptor, out ? &opened : nullptr, geometry, modifierFlags);
        if (opened)
            last = opened;
    }
    // Of several opened windows the last is returned; if none was opened, the caller's variable is
    // left as it was.
    if (last)
        *out = last;
}
