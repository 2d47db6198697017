#include "standins/host/device_commands.h"

#include "standins/host/midi_log.h"
#include "standins/host/port_bay.h"
#include "standins/instrument/synthesizer.h"

namespace standin {
namespace {

using instrument::Fault;

constexpr std::pair<std::string_view, Fault> kFaults[] = {
    {"checksum", Fault::BadChecksum}, {"count", Fault::BadCount}, {"drop", Fault::DropBlock},
    {"silent", Fault::Silent},        {"none", Fault::None},
};

std::uint8_t dataByte(CommandLine& command)
{
    return command.number(0, instrument::wire::kDataMask, 16);
}

instrument::model::Address address(CommandLine& command)
{
    const std::uint8_t high = dataByte(command);
    const std::uint8_t mid = dataByte(command);
    return instrument::wire::address(high, mid, dataByte(command));
}

Fault fault(CommandLine& command)
{
    const std::string name = command.word();
    command.expectEnd();
    for (const auto& [word, value] : kFaults) {
        if (word == name)
            return value;
    }
    command.refuse();
}

} // namespace

std::string describePorts(const PortBay& bay)
{
    std::string text;
    for (const auto& [handle, port, connections] : bay.entries()) {
        text += text.empty() ? "" : "; ";
        text += port->direction() == MidiPort::Direction::Input ? "in \"" : "out \"";
        text += port->name() + (connections > 0 ? "\" connected" : "\"");
    }
    return text;
}

std::string runInstrumentCommand(instrument::Synthesizer& synthesizer, CommandLine& command)
{
    const std::string verb = command.word();
    if (verb == "fault") {
        synthesizer.setFault(fault(command));
        return {};
    }
    if (verb != "get" && verb != "set")
        command.refuse();

    const auto place = address(command);
    const std::optional<std::uint8_t> value = verb == "set" ? std::optional(dataByte(command)) : std::nullopt;
    command.expectEnd();

    const std::optional<std::uint8_t> present = synthesizer.multiByte(place);
    if (!present)
        throw std::runtime_error("the multi has no byte at that address");
    if (!value)
        return toHex({&*present, 1});
    synthesizer.setMultiByte(place, *value);
    return {};
}

} // namespace standin
