#pragma once

#include "standins/host/command_line.h"

namespace instrument {
class Synthesizer;
}

namespace surface {
class Console;
}

namespace standin {

class PortBay;

// Each returns what follows "ok" in the answer.

std::string describePorts(const PortBay& bay);
std::string runInstrumentCommand(instrument::Synthesizer& synthesizer, CommandLine& command);
std::string runSurfaceCommand(surface::Console& console, CommandLine& command);

} // namespace standin
