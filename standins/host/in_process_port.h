#pragma once

#include "standins/host/midi_port.h"

#include <mutex>

namespace standin {

/// A port of a device that is simulated in this process.
class InProcessPort : public MidiPort {
public:
    /// An input; the device speaks through `deliver`.
    explicit InProcessPort(std::string name);

    /// An output that leads to the device.
    InProcessPort(std::string name, Receiver device);

    bool open(Receiver receiver) override;
    void close() override;
    void send(ByteView message) override { deliver(message); }

    /// [any thread] Passes the message to the far end, unless the port is closed.
    void deliver(ByteView message);

private:
    const Receiver m_device;
    std::mutex m_mutex;
    Receiver m_farEnd;
};

} // namespace standin
