/*
 * Gives the host tests a small memory API and an add-on whose effects can be counted and compared.
 * supplyEditorDoubles() must run before an editor is created, since it installs the factories
 * through which the component obtains both. The memory object reaches the add-on in Initialise(),
 * and the add-on then makes Extension windows that refer back to it and count themselves in
 * liveExtensions. Several threads meet in these objects, so EditorMemory guards its state with
 * MemAPILock and the counters for commands and reopenings are atomic.
 */
#include "tests/host/editor_doubles.h"

#include "include/extension_info.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "platform/transport/midi_proxy.h"
#include "tests/host/suppliers.h"
#include "utilities/docu_save_load.h"
#include "utilities/threading.h"

#include <QDialog>
#include <QMdiArea>

#include <gtest/gtest.h>

namespace test {
namespace {

// Serves for its base class's dirty flag alone: streaming answers E_NOTIMPL because EditorMemory
// writes and reads the project itself.
class Document final : public QObject, public NS_Utilities::TDocuSaveLoad {
public:
    QString DSL_moduleName() const override { return {}; }
    const char* DSL_hostAppName() const override { return ""; }
    void DSL_newSession() override {}
    HRESULT DSL_saveViaStream(QDataStream&, int) override { return E_NOTIMPL; }
    HRESULT DSL_loadViaStream(QDataStream&, int) override { return E_NOTIMPL; }
    void DSL_eraseCurrentDocument(int) override {}
    void DSL_updateDocumentStatus(QString&) override {}
};

class MemoryFactory final : public ComObject<IUnknown> {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        EXPECT_TRUE(NS_Utilities::mainThreadRunning());
        // The temporary reference ends with this statement, so the one handed out through `out` is
        // what keeps the new memory alive.
        return makeCom<EditorMemory>()->QueryInterface(iid, out);
    }
};

/// Its private data is its tool tip.
class Extension final : public QDialog, public IEditorExtensions {
public:
    Extension(PanelsAddOn& owner, unsigned index, QWidget* parent)
        : QDialog(parent)
        , m_owner(owner)
        , m_index(index)
    {
        ++m_owner.liveExtensions;
        setWindowTitle(QString::number(index));
        resize(200, 150);
        setMinimumSize(owner.leastSize);
        if (index == PanelsAddOn::Toolbar)
            setWindowFlags(Qt::Widget);
    }
    ~Extension() override { --m_owner.liveExtensions; }

    HRESULT savePrivateData(QVariant* data) override
    {
        *data = toolTip();
        return S_OK;
    }
    HRESULT loadPrivateData(const QVariant* data) override
    {
        setToolTip(data->toString());
        return S_OK;
    }
    HRESULT EX_setMemAPI(IMemAPI* api) override
    {
        // A second call fails the test, as the exchange then returns the pointer set by the first.
        EXPECT_EQ(std::exchange(m_memory, api), nullptr);
        return S_OK;
    }
    HRESULT EX_execute() override
    {
        // exec() runs a nested event loop until the dialog is closed. The index is tested first,
        // so that other commands run without showing anything.
        if (m_index == PanelsAddOn::Dialog && exec() == Rejected)
            ++PanelsAddOn::dialogsRejected;
        // Shows that dialog, add-on and memory API have all outlived the dialog's event loop.
        EXPECT_EQ(m_memory->MAPI_closingDown(false), E_FAIL);
        ++m_owner.commandsRun;
        return S_OK;
    }
    HRESULT EX_owner(IGenericEditorPluginInterface** out) override
    {
        *out = &m_owner;
        return S_OK;
    }

private:
    PanelsAddOn& m_owner;
    const unsigned m_index;
    IMemAPI* m_memory = nullptr;
};

} // namespace

EditorMemory::EditorMemory()
    : TestMemory(std::make_unique<Document>())
{}

std::vector<EditorMemory::Received> EditorMemory::received() const
{
    // Returns a copy made under the lock, because the intake may append on another thread while a
    // test polls.
    const MemAPILock lock(this);
    return m_received;
}

void EditorMemory::setDirty()
{
    static_cast<Document*>(MAPI_qself())->DSL_setDocumentDirty(true);
}

HRESULT EditorMemory::MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                                     IClientServices* services)
{
    const MemAPILock lock(this);
    // at() throws for an index other than 0 or 1. A null proxy clears the slot, hence the check
    // below.
    m_proxies.at(index) = proxy;
    if (proxy)
        proxy->setAcceptsShortMessages(index == kConsolePort);
    return TestMemory::MAPI_associate(proxy, prefs, index, services);
}

TMIDIProxyInOut* EditorMemory::MAPI_ioProxy(int index) const
{
    const MemAPILock lock(this);
    return m_proxies.at(index);
}

HRESULT EditorMemory::MAPI_setPortsFromPreferences()
{
    const MemAPILock lock(this);
    // Binds the instrument port alone, input first and output second, so the console proxy stays
    // unbound until a test calls setPorts() on it. The proxy must have been associated before.
    m_proxies[kInstrumentPort]->setPorts({MAPI_prefs()->PQ_portId(false), MAPI_prefs()->PQ_portId(true)}, 0);
    return S_OK;
}

HRESULT EditorMemory::MAPI_readMIDIFromPort(int port, ByteView message, bool addF0, bool fromConsole)
{
    // Without a lock of its own, since the intake must hold the memory API's.
    m_received.push_back({port, {message.begin(), message.end()}, addF0, fromConsole});
    return S_OK;
}

HRESULT EditorMemory::MAPI_saveViaStream(QDataStream& stream)
{
    const MemAPILock lock(this);
    // MAPI_loadViaStream() must read in this same order, since no marks are written here between
    // the three parts.
    MAPI_prefs()->PQ_save(stream);
    stream << value(kSavedValue);
    return MAPI_prefs()->PQ_saveLayout(&stream);
}

HRESULT EditorMemory::MAPI_loadViaStream(QDataStream& stream)
{
    const MemAPILock lock(this);
    MAPI_prefs()->PQ_load(stream);
    int saved = 0;
    stream >> saved;
    store(kSavedValue, saved);
    return MAPI_prefs()->PQ_loadLayout(&stream);
}

PanelsAddOn::PanelsAddOn()
{
    latest = this;
    ++alive;
}

PanelsAddOn::~PanelsAddOn()
{
    EXPECT_EQ(liveExtensions, 0) << "A window has outlived its add-on";
    PanelsAddOn* self = this;
    // Clears `latest` only if it still names this object, so an add-on made since stays reachable.
    // The exchange overwrites its first argument on failure, hence the local copy.
    latest.compare_exchange_strong(self, nullptr);
    --alive;
}

HRESULT PanelsAddOn::Initialise(IMemAPI* api, IClientServices* clientServices)
{
    memory = dynamic_cast<EditorMemory*>(api);
    services = clientServices;
    ++initialisations;
    return S_OK;
}

HRESULT PanelsAddOn::Notify(UiEvent event)
{
    if (event == UiEvent::WindowsReopened)
        ++reopens;
    return S_OK;
}

ExtensionInfo* PanelsAddOn::GetExtensionInfo(unsigned index, HRESULT*)
{
    using enum ExtensionFlag;
    // Rows follow PanelsAddOn::Index less one: Dialog, 5, reads row 4, while 0 and 8 fall back to
    // row 0, the mixer's.
    const struct {
        const char* path;
        quint16 rank;
        quint16 position;
        ExtensionFlags flags;
    } records[] = {
        {"&Windows[/]Mixer", 4, 1, SingleWindow | OpenWithAll | KeptWhenClosed},
        {"&Windows[/][/]Detail", 4, 2, SingleWindow},
        {"&Windows[/]Notes", 4, 2, SeparatorBefore},
        {"&File[/]New", 1, 1, Command | SingleWindow | SeparatorBefore},
        {"&File[/]More[/]Dialog", 1, 2, Command | SingleWindow},
        {"Solo", 1, 1, SingleWindow | Exclusive},
        {"", 1, 1, SingleWindow | NoLock},
    };
    // Like a careless add-on, it answers for any index.
    const auto& record = records[index >= Mixer && index <= Toolbar ? index - 1 : 0];
    auto* const info = new ExtensionInfo;
    info->addOnId = kAddOnId;
    info->name = QStringLiteral("Extension %1").arg(index);
    info->menuPath = record.path;
    info->menuRank = record.rank;
    info->position = record.position;
    info->flags = record.flags;
    return info;
}

ExtensionInfo* PanelsAddOn::GetExtensionInfoAlt(unsigned index, HRESULT* status)
{
    return GetExtensionInfo(index, status);
}

HRESULT PanelsAddOn::FreeExtensionInfo(ExtensionInfo* info)
{
    delete info;
    return S_OK;
}

QWidget* PanelsAddOn::CreateExtension(unsigned windowIndex, HRESULT*)
{
    // These two get the main window as parent, which is reached through the memory API, so
    // Initialise() must have run. The others start without a parent.
    const bool inMainWindow = windowIndex == Dialog || windowIndex == Toolbar;
    return new Extension(*this, windowIndex,
                         inMainWindow ? memory->MAPI_workspace()->parentWidget() : nullptr);
}

IEditorExtensions* PanelsAddOn::QueryExtension(QWidget* window, HRESULT*)
{
    // A cross-cast from the widget to the second base of Extension; a widget without that
    // interface gives null.
    return dynamic_cast<IEditorExtensions*>(window);
}

void supplyEditorDoubles()
{
    suppliers().memoryFactory = []() -> IUnknown* { return new MemoryFactory; };
    suppliers().addOn = [](std::string_view name) -> IGenericEditorPluginInterface* {
        return name == "panels" ? new PanelsAddOn : nullptr;
    };
}

} // namespace test
