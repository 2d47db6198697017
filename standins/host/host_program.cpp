#include "standins/host/host_program.h"

#include "platform/module.h"
#include "platform/windows/messages.h"
#include "standins/host/device_commands.h"
#include "standins/host/recall.h"
#include "standins/host/window_place.h"

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace standin {
namespace {

constexpr auto kIdleInterval = 500ms;
constexpr auto kRecallInterval = 50ms;
constexpr auto kShowInterval = 10ms;
/// For the editor to be seen in the window once it has been shown.
constexpr auto kShowLimit = 5s;
constexpr int kAllRecallFeatures = 0xF;

/// The editor's panels are laid out in 996 × 716 of its own pixels, and its page asks for as many of the
/// screen's as its scale makes, until it is first moved.
constexpr std::int32_t kEditorWidthInItsPixels = 996;

double scaleOf(SIZE firstEditorSize)
{
    return firstEditorSize.width > 0 ? static_cast<double>(firstEditorSize.width) / kEditorWidthInItsPixels
                                     : 1;
}

// A command without arguments whose answer is a bare "ok".
template <void (HostProgram::*action)()>
std::string act(HostProgram& host, CommandLine&)
{
    (host.*action)();
    return {};
}

} // namespace

std::span<const HostProgram::Command> HostProgram::commands()
{
    static constexpr Command kCommands[] = {
        {"recall", "upload|download [mask]",
         [](HostProgram& host, CommandLine& line) { return host.recall(line); }},
        {"save", "", act<&HostProgram::save>},
        {"hide", "", act<&HostProgram::hide>},
        {"show", "",
         [](HostProgram& host, CommandLine&) {
             host.m_window.bringBack();
             if (host.show(kShowLimit))
                 return std::string();
             if (host.isEnding())
                 throw std::runtime_error("the host ended before the window showed the editor");
             throw std::runtime_error("the window did not show the editor within "
                                      + std::to_string(kShowLimit.count()) + " s");
         }},
        {"ports", "",
         [](HostProgram& host, CommandLine&) {
             // What it calls connected, the editor has been told of. The host connects a port that comes back
             // before it tells the editor, so the ports are described before the wait, not after it.
             std::string ports = describePorts(host.m_bay);
             if (host.m_editor)
                 host.m_editor->awaitPortChanges();
             return ports;
         }},
        {"instrument",
         "get HH MM LL | set HH MM LL VV | fault checksum|count|drop|silent|none | fault repeat HH MM LL",
         [](HostProgram& host, CommandLine& line) {
             return runInstrumentCommand(host.m_devices.instrument(), line);
         }},
        {"surface", "key N | fader N POS | encoder N STEP | show",
         [](HostProgram& host, CommandLine& line) {
             return runSurfaceCommand(host.m_devices.console(), line);
         }},
        {"quit", "", act<&HostProgram::saveAndQuit>},
    };
    return kCommands;
}

std::string HostProgram::commandHelp()
{
    std::string text;
    for (const Command& command : commands())
        text.append("  ").append(command.name).append(" ").append(command.arguments).append("\n");
    return text;
}

HostProgram::HostProgram(const Options& options, std::function<bool()> interrupted)
    : m_interrupted(std::move(interrupted))
    , m_project(options.project.empty() ? ProjectFile::ownProject() : ProjectFile(options.project))
    , m_projectLock(m_project)
    , m_log(options.midiLog.empty() ? nullptr : std::make_unique<MidiLog>(options.midiLog))
    , m_bay(m_log.get())
    , m_devices(m_bay)
    , m_scanner(m_bay)
    , m_library(loadEditorLibrary(platform::moduleFolder(platform::thisModule())))
{
    m_devices.instrument().setRecording(false);
    if (const std::optional<std::string> news = m_instrumentMemory.loadInto(m_devices.instrument()))
        Terminal::warn(*news);
    // Where settings cannot be written the user chooses the ports in Setup.
    m_devices.selectOnFirstStart();
}

HostProgram::~HostProgram()
{
    m_editor.reset();
    waitUntilUnloadable(m_library);
}

bool HostProgram::run()
{
    m_editor.emplace(m_library, m_bay);
    if (const std::optional<std::string> damage = m_project.loadInto(*m_editor)) {
        Terminal::warn(*damage);
        // Whatever of it the editor took in, the start is a fresh one.
        m_editor.reset();
        m_editor.emplace(m_library, m_bay);
    }

    const SIZE firstSize = m_editor->preferredSize();
    m_editorScale = scaleOf(firstSize);
    m_window.open(
        firstSize, [this](SIZE size) { m_editor->resize(size); }, keptWindowPlace(m_editorScale));
    show(std::nullopt);
    if (!isEnding())
        Terminal::say("ready");

    Terminal terminal;
    std::optional<std::string> line;
    while (waitFor([&] { return (line = terminal.takeLine()).has_value(); }, kIdleInterval, &terminal)) {
        if (!CommandLine(*line).atEnd())
            Terminal::say(answer(*line));
    }
    if (m_endSave == EndSave::Pending)
        m_endSave = saveAtEnd();
    try {
        keepWindowPlace(m_window.place(), m_editorScale);
    } catch (const std::runtime_error& error) {
        Terminal::warn(error.what());
    }
    return m_endSave == EndSave::Done;
}

bool HostProgram::isEnding() const
{
    return m_quit || m_window.closeRequested() || m_interrupted();
}

bool HostProgram::waitFor(const std::function<bool()>& condition, std::chrono::milliseconds interval,
                          const Terminal* terminal)
{
    while (!isEnding()) {
        if (condition())
            return true;
        if (!platform::dispatchMessages(interval, terminal ? terminal->descriptor() : -1))
            quit();
    }
    return false;
}

std::string HostProgram::answer(const std::string& line)
{
    CommandLine words(line);
    const std::string name = words.word();
    const auto known = commands();
    const auto command = std::ranges::find(known, name, &Command::name);
    if (command == known.end())
        return "error unknown command; see --help";

    try {
        words.setUsage(name + ' ' + std::string(command->arguments));
        if (command->arguments.empty())
            words.expectEnd();
        const std::string text = command->run(*this, words);
        return text.empty() ? "ok" : "ok " + text;
    } catch (const std::runtime_error& error) {
        return std::string("error ") + error.what();
    }
}

std::string HostProgram::recall(CommandLine& command)
{
    const std::string direction = command.word();
    if (direction != "upload" && direction != "download")
        command.refuse();
    const int features = command.atEnd() ? 0 : command.number(0, kAllRecallFeatures);
    command.expectEnd();

    const Recall running(m_editor->services(),
                         direction == "upload" ? Recall::Direction::Upload : Recall::Direction::Download,
                         features, Terminal::showProgress);
    const bool ended = waitFor([&] { return running.hasEnded(); }, kRecallInterval);
    Terminal::clearProgress();

    const Recall::Outcome outcome = ended ? running.outcome() : Recall::Outcome{false, "cancelled"};
    if (!outcome.completed)
        throw std::runtime_error(outcome.text);
    return outcome.text;
}

// A window that the user has iconified shows nothing inside until it comes back.
bool HostProgram::show(std::optional<std::chrono::milliseconds> limit)
{
    m_editor->show(m_window.handle(), m_window.size());
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = limit ? Clock::now() + *limit : Clock::time_point::max();
    bool late = false;
    return waitFor([&] { return m_window.showsEditor() || (late = Clock::now() > deadline); }, kShowInterval)
           && !late;
}

// Each is kept even where the other cannot be, and the text names each that is not.
void HostProgram::save()
{
    std::string unkept;
    const auto keep = [&unkept](const std::function<void()>& saving) {
        try {
            saving();
        } catch (const std::runtime_error& error) {
            unkept.append(unkept.empty() ? "" : "; ").append(error.what());
        }
    };
    keep([this] {
        m_projectLock.confirm();
        m_project.saveFrom(*m_editor);
    });
    keep([this] { m_instrumentMemory.saveFrom(m_devices.instrument()); });
    if (!unkept.empty())
        throw std::runtime_error(unkept);
}

// The answer comes after the save, so that it can tell whether the project is kept.
void HostProgram::saveAndQuit()
{
    quit();
    try {
        save();
    } catch (const std::runtime_error&) {
        // The answer tells why; the end must neither try again nor succeed.
        m_endSave = EndSave::Failed;
        throw;
    }
    m_endSave = EndSave::Done;
}

HostProgram::EndSave HostProgram::saveAtEnd()
try {
    save();
    return EndSave::Done;
} catch (const std::runtime_error& error) {
    Terminal::warn(error.what());
    return EndSave::Failed;
}

} // namespace standin
