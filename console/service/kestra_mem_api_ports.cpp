// The two port proxies: which ports they are bound to, and what goes through them.

#include "appserver/gui_call.h"
#include "console/remote/remote_ctrl_mng.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "include/editor_settings.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "platform/halyard/notifications.h"
#include "platform/halyard/preferences.h"
#include "platform/task_memory.h"
#include "platform/transport/midi_proxy.h"
#include "platform/transport/midi_transport.h"
#include "platform/transport/port_accessor.h"

namespace {

// The instrument's and the console's proxies get their ports here, and MIDI passes between them
// and the synth memory. MAPI_associate installs a proxy and hands it to both maps; port ids come
// from the preferences or, for an attached console, from the host's record. Incoming messages go
// to the memory, those of the console after a fresh look at its mode. MemAPILock guards the shared
// state, and methods take it again while their callers hold it, so it must allow one thread to
// lock it repeatedly.
constexpr int kLastDeviceNumber = 15;

/// Where the choice of one port is kept.
struct PortChoice {
    int idPreference;
    int namePreference;
    const char* idSetting;
};

/// By proxy and direction.
constexpr PortChoice kPortChoices[2][2] = {
    {{Preference::InputPortId, Preference::InputPortName, settings::kInputPortId},
     {Preference::OutputPortId, Preference::OutputPortName, settings::kOutputPortId}},
    {{Preference::ConsoleInputPortId, Preference::ConsoleInputPortName, settings::kConsoleInputPortId},
     {Preference::ConsoleOutputPortId, Preference::ConsoleOutputPortName, settings::kConsoleOutputPortId}},
};

template <class Predicate>
std::optional<MIDIPortInfo> findPort(const TMIDIProxyInOut* proxy, int direction, Predicate matches)
{
    // The cast gives null for a null proxy and for one that does not offer the accessor interface.
    const auto ports = TMIDITransport::MIDIPorts(dynamic_cast<const IMIDIPortAccessor*>(proxy),
                                                 direction == TMIDIProxyInOut::kOutput);
    const auto found = std::ranges::find_if(ports, matches);
    // The port is copied into the result, as the list it was found in ends with this function.
    return found == ports.end() ? std::nullopt : std::optional(*found);
}

/// The host fills only the low half of a handle in its console record.
std::optional<MIDIPortInfo> findConsolePort(const TMIDIProxyInOut* proxy, int direction, HxPortHandle handle)
{
    return findPort(proxy, direction, [handle](const MIDIPortInfo& port) {
        // Comparing 32 bits lets a port handle of 0x100000012 match a recorded 0x12. If several
        // ports share the low half, the first one wins.
        return static_cast<std::uint32_t>(port.handle) == static_cast<std::uint32_t>(handle);
    });
}

// The project's preference wins. Where it has none, it takes over the user's setting.

QUuid adoptPortId(IPrefsQuery& prefs, const QSettings& user, const PortChoice& choice)
{
    // A missing or malformed text gives a null id, just like a stored null id, so all of these
    // fall back to the user's setting.
    QUuid id(prefs.PQ_value(choice.idPreference).toString());
    if (id.isNull()) {
        id = QUuid(user.value(choice.idSetting).toString());
        prefs.PQ_setValue(choice.idPreference, id.toString());
    }
    return id;
}

int adoptNumber(IPrefsQuery& prefs, const QSettings& user, int preference, const char* setting)
{
    // Zero stands for "no number here": a project that holds 0 takes the user's value, and one
    // that holds 5 keeps its 5.
    int number = prefs.PQ_value(preference).toInt();
    if (number == 0) {
        number = user.value(setting, 0).toInt();
        prefs.PQ_setValue(preference, number);
    }
    return number;
}

} // namespace

HRESULT KestraIMemAPI::MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                                      IClientServices* services)
{
    const MemAPILock lock(this);
    if (services)
        setClientServices(services);
    if (index != kInstrumentPort && index != kConsolePort)
        return E_INVALIDARG;

    // A transfer needs its port, and its end needs the preferences in order to restore MIDI thru.
    if ((index == kInstrumentPort && !proxy) || (!prefs && MAPI_prefs()))
        m_toolkitObject->stopEveryTransfer();

    // Has to be worked out before m_consoleProxy is overwritten below, or the first console proxy
    // could not be told from a later one.
    const bool firstConsoleProxy = index == kConsolePort && !m_consoleProxy;
    if (index == kInstrumentPort) {
        StdIMemAPI::MAPI_associate(proxy, prefs, index, MAPI_cs());
    } else {
        m_consoleProxy = proxy;
        setPreferences(prefs);
        if (proxy)
            proxy->setAcceptsShortMessages(true);
    }

    // The index goes to both maps unchanged as their output number, so the two numberings must
    // agree.
    static_assert(kInstrumentPort == CPrmCtrl::kInstrumentOutput && kConsolePort == CPrmCtrl::kConsoleOutput);
    m_memory->multiMap().setMidiOut(proxy, index);
    m_memory->voiceMap().setMidiOut(proxy, index);

    if (index == kInstrumentPort && prefs) {
        publishPresetsPresent();
        setDeviceNumber(prefs->PQ_value(Preference::DeviceNumber).toInt());
    }
    // Comes last because binding reads the console proxy and the preferences that were set above.
    if (firstConsoleProxy)
        connectConsolePorts();
    return S_OK;
}

TMIDIProxyInOut* KestraIMemAPI::MAPI_ioProxy(int index) const
{
    const MemAPILock lock(this);
    return index == kConsolePort ? m_consoleProxy : StdIMemAPI::MAPI_ioProxy(index);
}

void KestraIMemAPI::publishPresetsPresent()
{
    const MemAPILock lock(this);
    if (IPrefsQuery* prefs = MAPI_prefs())
        prefs->PQ_setValue(Preference::PresetsPresent, int{m_memory->voiceMap().presetsPresent()});
}

void KestraIMemAPI::setDeviceNumber(int number)
{
    // The number shares its byte with the kind of message.
    const int fitting = number >= 0 && number <= kLastDeviceNumber ? number : 0;
    // Both maps get the same number; 15 is passed on, while 16 and -1 become 0.
    m_memory->multiMap().setDeviceNumber(fitting);
    m_memory->voiceMap().setDeviceNumber(fitting);
}

ComPtr<IHxPreferences> KestraIMemAPI::hostPreferences() const
{
    const MemAPILock lock(this);
    IPrefsQuery* prefs = MAPI_prefs();
    void* host = nullptr;
    if (!prefs || failed(prefs->PQ_hostObject(&host)))
        return nullptr;
    // The reference that PQ_hostObject hands out is adopted, so the ComPtr releases it and no
    // extra one is added.
    return ComPtr<IHxPreferences>::adopt(static_cast<IHxPreferences*>(host));
}

HRESULT KestraIMemAPI::MAPI_setPortsFromPreferences()
{
    const EditorSettings user;
    const MemAPILock lock(this);
    IPrefsQuery* prefs = MAPI_prefs();
    if (!prefs)
        return E_UNEXPECTED;

    // Even for a missing proxy the choices are settled in the preferences; just the binding is
    // left out.
    for (const int index : {kInstrumentPort, kConsolePort}) {
        TMIDIProxyInOut* proxy = MAPI_ioProxy(index);
        TMIDIProxyInOut::PortIds ids;
        for (const int direction : {TMIDIProxyInOut::kInput, TMIDIProxyInOut::kOutput}) {
            // Port index and direction serve directly as subscripts, so the order of the table's
            // rows and entries has to follow those constants.
            const PortChoice& choice = kPortChoices[index][direction];
            const QUuid id = ids[direction] = adoptPortId(*prefs, user, choice);
            // The name is rewritten only if the port is present now. For an absent port the name
            // kept earlier stays, and its id is still handed to the proxy.
            if (const auto port = findPort(proxy, direction, [&](const auto& each) { return each.id == id; }))
                prefs->PQ_setValue(choice.namePreference, port->name);
        }
        if (proxy)
            proxy->setPorts(ids, index);
    }
    // Called for its effect on the preference; the number itself is not needed here.
    adoptNumber(*prefs, user, Preference::TransmitInterval, settings::kTransmitInterval);
    // The preference keeps the adopted number as it is, and the limit to 0 to 15 applies to what
    // the maps receive.
    setDeviceNumber(adoptNumber(*prefs, user, Preference::DeviceNumber, settings::kDeviceNumber));
    m_memory->multiMap().remote().update(CRemoteCtrlMng::kUpdateAll);
    return S_OK;
}

void KestraIMemAPI::connectConsolePorts()
{
    const MemAPILock lock(this);
    // Binding comes first, since it decides the console flag without which readConsoleMode does
    // not ask the host.
    bindAttachedConsole();
    readConsoleMode();

    // Whatever was drawn before the ports were bound has reached nobody.
    m_memory->multiMap().remote().update(CRemoteCtrlMng::kUpdateAll);
}

void KestraIMemAPI::bindAttachedConsole()
{
    CPrmCtrl& map = m_memory->multiMap();
    // Cleared up front, so that each early return below leaves the console switched off unless it
    // was found attached.
    map.setConsoleFlag(false);

    const auto host = m_consoleProxy ? hostPreferences() : nullptr;
    HxConsolePort console;
    if (!host || failed(host->ReadProperty(kHxConsolePortProperty, &console, sizeof console)))
        return;
    // Takes charge of the record before the kind is checked, so that a record the reader owns is
    // released on every way out. One that the host keeps is left alone.
    const TaskPtr<HxConsolePortRecord> owned(console.readerOwnsRecord ? console.record : nullptr);
    if (console.kind != HxConsolePort::Kind::Attached)
        return;

    // An attached console counts even without a record or with unknown ports; the proxy then keeps
    // the ports it had.
    map.setConsoleFlag(true);
    if (!console.record)
        return;
    const auto input = findConsolePort(m_consoleProxy, TMIDIProxyInOut::kInput, console.record->input);
    const auto output = findConsolePort(m_consoleProxy, TMIDIProxyInOut::kOutput, console.record->output);
    // Both ports must be found, so the console is never bound in one direction alone. The ids go
    // in as input, then output.
    if (input && output)
        m_consoleProxy->setPorts({input->id, output->id}, kConsolePort);
}

HRESULT KestraIMemAPI::MAPI_HxNotify(const tagHxMSG& message)
{
    if (message.id != kHxConsolePortChanged)
        return S_FALSE;
    // The work is handed to the GUI thread, so S_OK says that the change was accepted, not that
    // the ports are bound.
    postToGuiThread(m_toolkitObject, [this] { connectConsolePorts(); });
    return S_OK;
}

HRESULT KestraIMemAPI::MAPI_sendMIDI(ByteView message, int)
{
    const MemAPILock lock(this);
    // Without a proxy the message is dropped, and the caller still gets S_OK.
    if (TMIDIProxyInOut* proxy = MAPI_ioProxy(kInstrumentPort))
        proxy->sendMIDI(message);
    return S_OK;
}

HRESULT KestraIMemAPI::MAPI_readMIDIFromPort(int port, ByteView message, bool addF0, bool fromConsole)
{
    // Source and port have to agree: the instrument port passes with fromConsole false, any other
    // port with it true. Other pairs are ignored and reported as S_OK.
    return fromConsole == (port != kInstrumentPort) ? MAPI_readMIDI(message, addF0, fromConsole) : S_OK;
}

HRESULT KestraIMemAPI::MAPI_readMIDI(ByteView message, bool addF0, bool fromConsole)
{
    const MemAPILock lock(this);
    if (fromConsole)
        receiveFromConsole(message);
    else
        m_memory->receiveMidi(message, addF0);
    return S_OK;
}

void KestraIMemAPI::readConsoleMode()
{
    CPrmCtrl& map = m_memory->multiMap();
    if (const auto host = map.consoleFlag() && m_consoleProxy ? hostPreferences() : nullptr) {
        std::uint32_t mode = 0;
        // If the property cannot be read, the remote flag keeps its last value.
        if (!failed(host->ReadProperty(kHxConsoleModeProperty, &mode, sizeof mode)))
            map.setRemoteFlag(mode == kHxConsoleModeOn);
    }
}

void KestraIMemAPI::receiveFromConsole(ByteView message)
{
    // The mode is read anew for each message, so that the message is handled under the console's
    // current mode. The caller holds the lock.
    readConsoleMode();
    if (const auto focus = m_memory->receiveRemoteMidi(message)) {
        // The two calls take the parts in different orders: high, low, mid here, and high, mid,
        // low in the next.
        alertAddress(focus->high(), focus->low(), focus->mid());
        m_toolkitObject->internalRemoteControlFocus(focus->high(), focus->mid(), focus->low());
    }
}
