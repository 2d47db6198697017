#pragma once

#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/connection_point.h"
#include "platform/halyard/events.h"
#include "platform/halyard/notifications.h"
#include "platform/halyard/preferences.h"
#include "standins/host/port_bay.h"

namespace standin {

/// The host as one editor sees it. Any thread may call, and no lock is held while the editor is called.
class HostObject : public ComObject<IConnectionPointContainer, IConnectionPoint, IHxPortEnumerator,
                                    IHxPortConnector, IHxPreferences, IHxEventOutput, IHxEventDelivery> {
public:
    /// The bay outlives every call.
    explicit HostObject(PortBay& bay);

    void notify(const GUID& id);

    /// Presents a console as attached through the host, or with nothing as plain ports again. The editor
    /// learns of it through `kHxConsolePortChanged`.
    void setAttachedConsole(std::optional<HxConsolePortRecord> ports);
    bool hasAttachedConsole() const;

    /// Whether an attached console belongs to the editor at present.
    void setConsoleMode(bool on);

    /// Opens the ports again that were unplugged while connected and have come back.
    void restoreConnections();

    HRESULT FindConnectionPoint(const IID& sinkInterface, IConnectionPoint** out) override;
    HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;
    HRESULT EnumeratePorts(bool output, HxPortList* list) override;
    HRESULT ConnectPort(HxPortOperation operation, const GUID& port, wchar_t* suffix,
                        const CLSID& clientClass, IUnknown* client, std::int32_t number) override;
    HRESULT ReadProperty(const GUID& id, void* value, std::uint32_t size) override;
    HRESULT WriteProperty(const GUID& id, const void* value, std::uint32_t size) override;
    HRESULT Output(const HostMidiEvent* events, std::uint32_t count) override;
    HRESULT GetDelivery(HxPortHandle port, HxDelivery* delivery) override;
    HRESULT RestartDelivery(HxPortHandle port) override;

private:
    struct Connection {
        GUID port;
        HxPortHandle handle = 0;
    };
    using Socket = std::pair<std::int32_t, MidiPort::Direction>;

    HxConsolePort consolePort() const;

    PortBay& m_bay;

    std::mutex m_connectionMutex;
    std::map<Socket, Connection> m_connections;

    mutable std::mutex m_mutex;
    std::map<std::uint32_t, ComPtr<IHxNotificationSink>> m_sinks;
    std::uint32_t m_lastCookie = 0;
    HxMidiThru m_thru{.enabled = 1};
    std::optional<HxConsolePortRecord> m_attachedConsole;
    std::uint32_t m_consoleMode = 0;
};

} // namespace standin
