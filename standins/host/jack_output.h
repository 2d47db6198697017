#pragma once

#include "standins/host/outlet.h"

#include <memory>
#include <string>

namespace standin {

/// [any thread] A JACK client of its own with one MIDI output, connected to the port that `portNames` calls
/// `portName`. Null when there is no server or the port is not there.
///
/// Its process callback takes whole messages from a ring and writes each into the cycle's buffer; one that
/// does not fit waits, with all after it, for the next cycle, so none is ever skipped. A message counts as
/// gone out once the cycle after the one that wrote it has begun. What comes while the port, once connected,
/// has no connection goes nowhere and is lost; so is what is still in the ring when the server's run ends, or
/// the outlet closes.
std::unique_ptr<Outlet> openJackOutlet(const std::string& portName);

} // namespace standin
