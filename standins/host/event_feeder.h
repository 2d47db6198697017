#pragma once

#include "platform/com_ptr.h"
#include "platform/halyard/events.h"
#include "standins/host/port_bay.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <thread>

namespace standin {

class HostObject;

/// While it lives, carries the bay's input and its changes to one editor, on a thread of its own.
class EventFeeder : private PortBay::Listener {
public:
    struct Arrival {
        HxPortHandle port = 0;
        Bytes message;
    };

    /// Listens at once, so that nothing is missed while the editor initialises.
    EventFeeder(PortBay& bay, HostObject& host);
    ~EventFeeder() override;

    void start(ComPtr<IHxEventFilter> filter);

    /// [any thread but the feeder's] Returns once the changes of the bay's ports that came before have been
    /// carried to the editor: its connections restored and the editor told, or after `limit`.
    void awaitPortChanges(std::chrono::milliseconds limit);

private:
    void messageArrived(HxPortHandle port, ByteView message) override;
    void portsChanged() override;
    void run(IHxEventFilter& filter);

    PortBay& m_bay;
    HostObject& m_host;
    ComPtr<IHxEventFilter> m_filter;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Arrival> m_arrivals;
    bool m_portsChanged = false;
    std::uint64_t m_changesSeen = 0;
    std::uint64_t m_changesCarried = 0;
    std::condition_variable m_carried;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace standin
