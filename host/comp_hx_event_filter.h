#pragma once

#include "host/event_pusher.h"
#include "host/hx_event_buffer.h"
#include "host/input_output.h"
#include "platform/com_object.h"

class CompIHxInitialise;

/// The MIDI intake: queues the host's events without holding up its thread, and has a thread of its own
/// deliver them to the port proxies under the memory API's lock. Any thread may call.
class CompIHxEventFilter final : public ComObject<IHxEventFilter> {
public:
    explicit CompIHxEventFilter(CompIHxInitialise& component);
    ~CompIHxEventFilter() override;

    HRESULT ProcessEvents(IHxEventList* events, const HxProcessContext* context) override;
    HRESULT GetFilterInfo(std::int32_t* first, std::int32_t* second, std::int32_t* third) override;
    HRESULT TestFlags(std::uint32_t flags) override;

    void setProxies(PortProxies proxies);
    /// Disabling drops what is queued. An event that is being delivered is done with once the memory API's
    /// lock is free.
    void setEnabled(bool enabled);
    /// [without the memory API's lock] Disables the intake and joins its thread.
    void stop();

private:
    bool prepareToQueue();
    bool queue(HostMidiEvent& event);
    void deliverQueued();

    CompIHxInitialise& m_component;
    HxEventBuffer m_ring;

    std::mutex m_mutex;
    bool m_enabled = false;
    PortProxies m_proxies;
    std::unique_ptr<EventPusher> m_pusher; ///< Started by the first events.
};
