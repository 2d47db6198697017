#pragma once

#include "platform/bytes.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/connection_point.h"
#include "platform/halyard/events.h"
#include "platform/halyard/notifications.h"
#include "platform/halyard/ports.h"

#include <map>
#include <mutex>
#include <string>

namespace test {

/// The host object and event output of a test, made with `makeCom<TestHost>()`. Uses no Qt. Any thread may
/// call.
class TestHost final : public ComObject<IConnectionPointContainer, IConnectionPoint, IHxPortEnumerator,
                                        IHxPortConnector, IHxEventOutput> {
public:
    struct Port {
        GUID id;
        HxPortHandle handle = 0;
        bool output = false;
        std::wstring name = L"Port";
        bool refuses = false; ///< To be connected, or changed to.
    };
    struct Connect {
        HxPortOperation operation{};
        GUID port;
        int number = -1;
        std::wstring suffix{};
        friend bool operator==(const Connect&, const Connect&) = default;
    };
    struct Sent {
        HxEventKind kind{};
        HxPortHandle port = 0;
        Bytes data; ///< What follows F0, or the four data bytes.
        std::uint32_t channel = 0;
        friend bool operator==(const Sent&, const Sent&) = default;
    };

    /// Replaces a port of the same id. Nobody is told until `notify`.
    void plug(const Port& port);
    void unplug(const GUID& id);
    /// Tells every subscriber, on the calling thread.
    void notify(const GUID& id = kHxPortConfigurationChanged);
    std::size_t subscribers() const;

    /// What has happened since the last call.
    std::vector<Connect> takeConnects();
    std::vector<Sent> takeSent();

    /// Offers whole MIDI messages as input from a port, and returns how many the filter fetched.
    static std::size_t feed(IHxEventFilter& filter, HxPortHandle port, const std::vector<Bytes>& messages,
                            std::uint8_t contextFlags = kHxProcessMidi);

    HRESULT FindConnectionPoint(const IID& sinkInterface, IConnectionPoint** out) override;
    HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) override;
    HRESULT Unadvise(std::uint32_t cookie) override;
    HRESULT EnumeratePorts(bool output, HxPortList* list) override;
    HRESULT ConnectPort(HxPortOperation operation, const GUID& port, wchar_t* suffix,
                        const CLSID& clientClass, IUnknown* client, std::int32_t number) override;
    HRESULT Output(const HostMidiEvent* events, std::uint32_t count) override;

private:
    mutable std::mutex m_mutex;
    std::map<GUID, Port> m_ports;
    std::map<std::uint32_t, ComPtr<IHxNotificationSink>> m_sinks;
    std::uint32_t m_lastCookie = 0;
    std::vector<Connect> m_connects;
    std::vector<Sent> m_sent;
};

} // namespace test
