#include "tests/support/private_display.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test {
namespace {

[[noreturn]] void becomeServer(int reportTo)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    // The server complains about each display number that it finds taken, and ctest would wait for its
    // output.
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);

    execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(reportTo).c_str(), "-screen", "0", "1400x1000x24",
           "-dpi", "96", "-noreset", "-nolisten", "tcp", "-extension", "GLX", nullptr);
    _exit(EXIT_FAILURE);
}

std::string readLine(int descriptor)
{
    std::string line;
    for (char character = 0; read(descriptor, &character, 1) == 1 && character != '\n';)
        line += character;
    return line;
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
    close(report[1]);

    // The server writes its number when it is ready for clients.
    const std::string number = readLine(report[0]);
    close(report[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

} // namespace test
