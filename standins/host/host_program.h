#pragma once

#include "standins/host/command_line.h"
#include "standins/host/host_window.h"
#include "standins/host/hosted_editor.h"
#include "standins/host/instrument_memory_file.h"
#include "standins/host/midi_log.h"
#include "standins/host/port_scanner.h"
#include "standins/host/project_file.h"
#include "standins/host/project_lock.h"
#include "standins/host/simulated_devices.h"
#include "standins/host/terminal.h"

namespace standin {

/// `marlo-host`: one editor in one window, with its ports, its project and the commands on standard input.
/// What fails throws `std::runtime_error`.
class HostProgram {
public:
    struct Options {
        std::filesystem::path project; ///< Empty for the host's own project.
        std::filesystem::path midiLog; ///< Empty for none.
    };

    /// One line for each command, for the help text.
    static std::string commandHelp();

    /// `interrupted` is asked again and again, and ends the program like `quit`.
    HostProgram(const Options& options, std::function<bool()> interrupted);
    ~HostProgram();

    /// Returns when the program is to end, after the project has been saved: whether it has. A save that
    /// fails is told in the answer to `quit`, and otherwise on standard error.
    bool run();

private:
    struct Command {
        std::string_view name;
        std::string_view arguments;
        std::string (*run)(HostProgram&, CommandLine&);
    };
    static std::span<const Command> commands();

    /// The project is saved once as the program ends: by `quit`, which tells a failure in its answer, or else
    /// after the last command, which tells it on standard error. `run` returns whether it was done.
    enum class EndSave { Pending, Failed, Done };

    bool isEnding() const;

    /// Keeps the window alive meanwhile. False when the program is to end first.
    bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds interval,
                 const Terminal* terminal = nullptr);

    std::string answer(const std::string& line);
    std::string recall(CommandLine& command);
    /// Whether the editor is seen in the window within the limit, if there is one, and before the program is
    /// to end.
    bool show(std::optional<std::chrono::milliseconds> limit);
    void hide() { m_editor->hide(); }
    void save();
    void saveAndQuit();
    EndSave saveAtEnd();
    void quit() { m_quit = true; }

    const std::function<bool()> m_interrupted;
    bool m_quit = false;
    EndSave m_endSave = EndSave::Pending;
    /// The screen's pixels to one of the editor's.
    double m_editorScale = 1;
    // Held before anything else is made, so that a host refused changes nothing.
    const ProjectFile m_project;
    const ProjectLock m_projectLock;
    HostWindow m_window;
    const std::unique_ptr<MidiLog> m_log;
    PortBay m_bay;
    SimulatedDevices m_devices;
    const InstrumentMemoryFile m_instrumentMemory;
    PortScanner m_scanner;
    const platform::ComponentLibrary m_library;
    std::optional<HostedEditor> m_editor;
};

} // namespace standin
