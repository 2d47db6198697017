#pragma once

#include "standins/host/in_process_port.h"
#include "standins/host/port_bay.h"
#include "standins/instrument/live_synthesizer.h"
#include "standins/surface/console.h"

namespace standin {

/// The devices that come with the host, plugged into a bay for as long as this lives.
class SimulatedDevices {
public:
    explicit SimulatedDevices(PortBay& bay);
    ~SimulatedDevices();

    instrument::Synthesizer& instrument() { return m_instrument.panel(); }
    InProcessPort& instrumentInput() const { return *m_instrumentInput; }
    const MidiPort& instrumentOutput() const { return *m_instrumentOutput; }

    surface::Console& console() { return m_console; }
    const MidiPort& consoleInput() const { return *m_consoleInput; }
    const MidiPort& consoleOutput() const { return *m_consoleOutput; }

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
    const std::shared_ptr<InProcessPort> m_consoleInput;
    surface::Console m_console;
    const std::shared_ptr<InProcessPort> m_consoleOutput;
};

} // namespace standin
