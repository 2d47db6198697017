#include "standins/host/device_commands.h"

#include "standins/host/midi_log.h"
#include "standins/host/port_bay.h"
#include "standins/instrument/synthesizer.h"
#include "standins/surface/console.h"

#include <algorithm>

namespace standin {
namespace {

using instrument::Fault;

constexpr std::pair<std::string_view, Fault> kFaults[] = {
    {"checksum", Fault::BadChecksum}, {"count", Fault::BadCount}, {"drop", Fault::DropBlock},
    {"silent", Fault::Silent},        {"none", Fault::None},
};

constexpr int kLongestTurn = 1000;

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

void setFault(instrument::Synthesizer& synthesizer, CommandLine& command)
{
    const std::string name = command.word();
    if (name == "repeat") {
        const auto repeated = address(command);
        command.expectEnd();
        synthesizer.setFault(Fault::RepeatBlock, repeated);
        return;
    }
    command.expectEnd();
    for (const auto& [word, value] : kFaults) {
        if (word == name) {
            synthesizer.setFault(value);
            return;
        }
    }
    command.refuse();
}

std::string describe(const surface::Console::Face& face)
{
    std::string text = '"' + face.lines[0] + "\" \"" + face.lines[1] + "\" faders";
    // The answer is one line, whatever the display was sent.
    std::ranges::replace_if(
        text, [](char character) { return character < ' '; }, '?');
    for (int fader = 0; fader < surface::kFaders; ++fader)
        text += ' ' + std::to_string(face.position(fader));
    text += " lamps";
    for (const int key : face.litLamps())
        text += ' ' + std::to_string(key);
    return text;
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
        setFault(synthesizer, command);
        return {};
    }
    if (verb != "get" && verb != "set")
        command.refuse();

    const auto place = address(command);
    const bool sets = verb == "set";
    const std::uint8_t value = sets ? dataByte(command) : 0;
    command.expectEnd();

    const std::optional<std::uint8_t> present = synthesizer.multiByte(place);
    if (!present)
        throw std::runtime_error("the multi has no byte at that address");
    if (!sets)
        return toHex({&*present, 1});
    synthesizer.setMultiByte(place, value);
    return {};
}

std::string runSurfaceCommand(surface::Console& console, CommandLine& command)
{
    const auto lastNumber = [&](int lowest, int highest) {
        const int number = command.number(lowest, highest);
        command.expectEnd();
        return number;
    };

    const std::string verb = command.word();
    if (verb == "key") {
        console.tap(lastNumber(0, surface::kKeys - 1));
    } else if (verb == "fader") {
        const int fader = command.number(0, surface::kFaders - 1);
        console.moveFader(fader, lastNumber(0, surface::kTopPosition));
    } else if (verb == "encoder") {
        const int encoder = command.number(0, surface::kEncoders - 1);
        console.turnEncoder(encoder, lastNumber(-kLongestTurn, kLongestTurn));
    } else if (verb == "show" && command.atEnd()) {
        return describe(console.face());
    } else {
        command.refuse();
    }
    return {};
}

} // namespace standin
