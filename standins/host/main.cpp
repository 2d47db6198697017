#include "platform/windows/messages.h"
#include "standins/host/host_program.h"
#include "standins/host/session_bus.h"

#include <CLI/CLI.hpp>
#include <malloc.h>

#include <atomic>
#include <csignal>
#include <iostream>

namespace {

std::atomic<bool> interrupted = false;

void endInOrderOnSignals()
{
    for (const int number : {SIGINT, SIGTERM, SIGHUP})
        std::signal(number, [](int) {
            interrupted = true;
            platform::wakeDispatcher();
        });
    // A reader of the answers that goes away must not cost the project.
    std::signal(SIGPIPE, SIG_IGN);
}

// The C library moves the size from which it maps memory of its own up to the largest block mapped and given
// back, so the images of a few hundred kilobytes that the start checks and lets go would leave every later
// block below that size in the heap, where gaps between them stay resident for as long as the host runs.
void keepLargeBlocksApart()
{
    constexpr int kMappedFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
}

} // namespace

int main(int argc, char** argv)
try {
    keepLargeBlocksApart();
    standin::HostProgram::Options options;
    CLI::App arguments(
        "Runs the Marlo Quillon editor with a simulated instrument and this machine's MIDI ports.",
        "marlo-host");
    arguments
        .add_option(
            "--project", options.project,
            "Loaded if it exists; saved on `save` and at exit. Without it the host keeps a project of its "
            "own for each user")
        ->type_name("FILE");
    arguments.add_option("--midi-log", options.midiLog, "Gets one line for each MIDI message")
        ->type_name("FILE");
    arguments.set_version_flag("--version", "marlo-host " KV_VERSION);
    arguments.footer("Commands on standard input, each answered by one line that starts with ok or error:\n"
                     + standin::HostProgram::commandHelp());
    CLI11_PARSE(arguments, argc, argv);

    endInOrderOnSignals();
    standin::forbidSessionBusLaunch();
    const bool saved = standin::HostProgram(options, [] { return interrupted.load(); }).run();
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cerr << "marlo-host: " << error.what() << '\n';
    return EXIT_FAILURE;
}
