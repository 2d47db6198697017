#pragma once

#include "standins/host/port_bay.h"

#include <future>
#include <thread>

namespace standin {

/// While it lives, keeps every ALSA and JACK port plugged into the bay.
class PortScanner {
public:
    /// Returns with the present ports plugged in.
    explicit PortScanner(PortBay& bay);
    ~PortScanner();

private:
    class Watch;

    void scan();

    std::vector<Watch> m_watches;
    std::promise<void> m_stop;
    std::thread m_thread;
};

} // namespace standin
