/*
 * Builds two simulated devices, each between an input port that it delivers to and an output port
 * that feeds it, and plugs all four ports into the bay. The list from sockets() drives the
 * plugging, the unplugging and the settings text, so a port added there takes part in all three.
 */
#include "standins/host/simulated_devices.h"

#include "include/settings_keys.h"
#include "platform/whole_file.h"

namespace standin {
namespace {

constexpr const char* kInstrumentName = "Simulated Marlo";
constexpr const char* kConsoleName = "Simulated Corvan";

} // namespace

// Each callback uses a member declared before its own, so that member is built first and destroyed
// last. Reordering the declarations would break this.
SimulatedDevices::SimulatedDevices(PortBay& bay)
    : m_bay(bay)
    , m_instrumentInput(std::make_shared<InProcessPort>(kInstrumentName))
    , m_instrument([this](ByteView message) { m_instrumentInput->deliver(message); })
    , m_instrumentOutput(std::make_shared<InProcessPort>(
          kInstrumentName, [this](ByteView message) { m_instrument.send(message); }))
    , m_consoleInput(std::make_shared<InProcessPort>(kConsoleName))
    , m_console([this](ByteView message) { m_consoleInput->deliver(message); })
    , m_consoleOutput(std::make_shared<InProcessPort>(
          kConsoleName, [this](ByteView message) { m_console.receive(message); }))
{
    for (const Socket& socket : sockets())
        m_bay.plug(socket.port);
}

SimulatedDevices::~SimulatedDevices()
{
    for (const Socket& socket : sockets())
        m_bay.unplug(socket.port->id());
}

bool SimulatedDevices::selectOnFirstStart() const
{
    std::error_code error;
    if (std::filesystem::exists(settings::file(), error))
        return true;

    std::string text = "[General]\n";
    // Each line reads key=id. The brackets join '=' to the id first, since adding a char to the
    // key's pointer would only move the pointer.
    for (const auto& [port, key] : sockets())
        text += key + ('=' + toString(port->id())) + '\n';
    // A failure here is not looked at by itself: the file then cannot be written, and the next
    // line returns false.
    std::filesystem::create_directories(settings::file().parent_path(), error);
    return !platform::replaceFile(settings::file(), Bytes(text.begin(), text.end()));
}

std::vector<SimulatedDevices::Socket> SimulatedDevices::sockets() const
{
    return {
        {m_instrumentInput, settings::kInputPortId},
        {m_instrumentOutput, settings::kOutputPortId},
        {m_consoleInput, settings::kConsoleInputPortId},
        {m_consoleOutput, settings::kConsoleOutputPortId},
    };
}

} // namespace standin
