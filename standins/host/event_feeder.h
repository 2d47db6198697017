#pragma once

#include "platform/com_ptr.h"
#include "platform/halyard/events.h"
#include "standins/host/port_bay.h"

#include <condition_variable>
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
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace standin
