#pragma once

#include "standins/host/port_bay.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace standin {

/// While it lives, keeps every ALSA and JACK port plugged into the bay, those of a JACK server that has come
/// back included.
class PortScanner {
public:
    /// Returns with the present ports plugged in.
    explicit PortScanner(PortBay& bay);
    ~PortScanner();

private:
    class Watch;

    void scan();
    void rescanSoon();

    std::vector<Watch> m_watches;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_rescan = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace standin
