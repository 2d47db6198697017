#pragma once

#include "standins/host/port_bay.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace standin {

/// Also how long a port that goes away, or a JACK server that comes back, may go unnoticed. Ports that come
/// and go on a JACK server that runs are heard of at once.
inline constexpr std::chrono::milliseconds kPortScanInterval{1000};

/// [any thread] How many looks at all the ports the scanner has finished. A port that had gone when one began
/// is unplugged by its end.
std::uint64_t portScansFinished();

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
    void follow();

    std::vector<Watch> m_watches;
    /// Readable once the scanner is to stop.
    const int m_stop;
    std::thread m_thread;
};

} // namespace standin
