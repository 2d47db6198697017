/*
 * Starts Xvfb servers and points DISPLAY at them. Both ways share serverCommand:
 * startPrivateDisplay forks and executes it itself, while LargerDisplay leaves the process to
 * ChildProcess and the variable to ScopedVariable. The server picks a free display number and
 * reports it as a line of text, so reading that line also waits until clients can connect.
 */
#include "tests/support/private_display.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {
namespace {

/// The server complains about each display number that it finds taken, and ctest would wait for its output.
constexpr const char* kNowhere = "/dev/null";

/// It writes its number on `reportTo` when it is ready for clients.
std::vector<std::string> serverCommand(int reportTo, QSize screen)
{
    return {"Xvfb",
            "-displayfd",
            std::to_string(reportTo),
            "-screen",
            "0",
            std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) + "x24",
            "-dpi",
            "96",
            "-noreset",
            "-nolisten",
            "tcp",
            "-extension",
            "GLX"};
}

[[noreturn]] void becomeServer(int reportTo)
{
    // The kernel sends this signal when the thread that forked ends, not the whole process, hence
    // the call from the main thread. The setting survives execvp.
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    const int nowhere = open(kNowhere, O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);

    // Must live until execvp, since the arguments point into these strings.
    const std::vector<std::string> words = serverCommand(reportTo, {1400, 1000});
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (const std::string& word : words)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments.front(), arguments.data());
    // Reached only if execvp fails. Unlike exit, it runs no exit handlers and flushes no buffers
    // that fork copied from the parent.
    _exit(EXIT_FAILURE);
}

std::string readLine(int descriptor)
{
    std::string line;
    // End of file ends the line too, so a server that dies before reporting gives an empty string.
    for (char character = 0; read(descriptor, &character, 1) == 1 && character != '\n';)
        line += character;
    return line;
}

bool isOnlyThread()
{
    // The kernel lists one directory here for each thread of the process.
    const auto threads = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(begin(threads), end(threads)) == 1;
}

} // namespace

void startPrivateDisplay()
{
    if (const char* given = std::getenv("MARLO_TEST_DISPLAY")) {
        setenv("DISPLAY", given, 1);
        return;
    }

    std::array<int, 2> report{};
    if (pipe(report.data()) != 0)
        throw std::runtime_error("no pipe to Xvfb");
    if (fork() == 0)
        becomeServer(report[1]);
    // While this copy of the writing end stayed open, readLine would never see the end of file of
    // a failed server and would wait forever.
    close(report[1]);

    const std::string number = readLine(report[0]);
    close(report[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

LargerDisplay::LargerDisplay(QSize screen)
    : m_server(serverCommand(STDOUT_FILENO, screen), kNowhere)
{
    if (!isOnlyThread())
        throw std::logic_error("a display for the process is made while another thread runs");
    const std::optional<std::string> number = m_server.readLine();
    if (!number || number->empty())
        throw std::runtime_error("Xvfb did not start");
    // A reported 5 becomes ":5".
    m_display.emplace("DISPLAY", (":" + *number).c_str());
}

} // namespace test
