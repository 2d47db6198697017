#pragma once

#include "platform/com_ptr.h"
#include "platform/halyard/events.h"
#include "platform/halyard/ports.h"
#include "platform/transport/midi_proxy.h"
#include "platform/transport/port_accessor.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class IMemAPI;

/// One input and one output port of the host, as the memory API's proxy for a device.
///
/// Any thread may call. Its lock is never held while the host or the memory API is called, so it is the
/// memory API's lock that keeps `setPorts` and `close` in order.
class TInputOutput final : public TMIDIProxyInOut, public IMIDIPortAccessor {
public:
    /// `client` names the editor to the host and outlives the proxy. `output` may be null.
    TInputOutput(IUnknown* client, IUnknown* host, IHxEventOutput* output, int index);
    ~TInputOutput() override;

    /// Not counted.
    void setMemAPI(IMemAPI* api) { m_memory = api; }
    int index() const { return m_index; }
    /// 0 while no input is connected.
    HxPortHandle inputHandle() const;

    struct PortList {
        std::map<QUuid, HxPortHandle> handles;
        TSystemMIDIMap texts;
    };
    using PortLists = std::array<PortList, 2>; ///< By direction.

    /// Reads the host's port lists, which takes a tenth of a second, and changes nothing.
    PortLists readPortLists() const;
    /// Nothing is sent or received from now until the next `setPorts`.
    void takePortLists(PortLists lists);
    /// Reads the host's port lists and takes them.
    void refreshPortLists();
    /// Disconnects both ports and lets go of the host and the memory API, for good.
    void close();

    int receiveMIDI(ByteView message, bool exclusive, bool shortMessage) override;
    bool sendMIDI(ByteView message) override;
    Delivery delivery() const override;
    void restartDelivery() override;
    QUuid portId(int direction) const override;
    int setPorts(const PortIds& ids, int index) override;
    void setAcceptsShortMessages(bool accepts) override { m_acceptsShortMessages = accepts; }
    bool acceptsShortMessages() const override { return m_acceptsShortMessages; }

    QUuid portIdByName(const QString& text, bool output) const override;
    QString portName(const QUuid& id) const override;
    int portCount(bool output) const override;
    TSystemMIDIMap portMap(bool output) const override;

private:
    struct HostInterfaces {
        ComPtr<IHxEventOutput> output;
        ComPtr<IHxPortEnumerator> enumerator;
        ComPtr<IHxPortConnector> connector;
        ComPtr<IHxEventDelivery> delivery; ///< Null for a host that hands every event over at once.
    };
    struct Connection {
        QUuid id;
        HxPortHandle handle = 0;
        bool connected = false;
    };

    static PortList enumerate(IHxPortEnumerator& enumerator, bool output);
    std::shared_ptr<const HostInterfaces> host() const;
    void connectPort(const QUuid& id, int direction, int index);
    bool ask(IHxPortConnector& connector, HxPortOperation operation, const QUuid& id, int index,
             bool withSuffix) const;

    IUnknown* const m_client;
    const int m_index;
    std::atomic<IMemAPI*> m_memory = nullptr;
    std::atomic<bool> m_acceptsShortMessages = false;
    /// The output that took the last message, which a refresh of the port lists does not forget.
    std::atomic<HxPortHandle> m_lastOutput = 0;

    mutable std::mutex m_mutex;
    std::shared_ptr<const HostInterfaces> m_host; ///< Null once closed.
    PortLists m_ports;
    std::array<Connection, 2> m_connections;
};

/// By index. Shared, so that a thread may finish with a proxy that the component has closed meanwhile.
using PortProxies = std::vector<std::shared_ptr<TInputOutput>>;
