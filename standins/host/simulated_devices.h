#pragma once

#include "standins/host/in_process_port.h"
#include "standins/host/port_bay.h"
#include "standins/instrument/live_synthesizer.h"

namespace standin {

/// The devices that come with the host, plugged into a bay for as long as this lives.
class SimulatedDevices {
public:
    explicit SimulatedDevices(PortBay& bay);
    ~SimulatedDevices();

    instrument::Synthesizer& instrument() { return m_instrument.panel(); }
    const MidiPort& instrumentInput() const { return *m_instrumentInput; }
    const MidiPort& instrumentOutput() const { return *m_instrumentOutput; }

    /// Unless the editor has a settings file, writes one that selects these devices. False when that fails.
    bool selectOnFirstStart() const;

private:
    struct Socket {
        std::shared_ptr<MidiPort> port;
        const char* settingsKey;
    };
    std::vector<Socket> sockets() const;

    PortBay& m_bay;
    const std::shared_ptr<InProcessPort> m_instrumentInput;
    instrument::LiveSynthesizer m_instrument;
    const std::shared_ptr<InProcessPort> m_instrumentOutput;
};

} // namespace standin
