/*
 * Starts another program between two pipes and talks to it line by line. The constructor forks and
 * execs, writeLine and readLine use the parent's pipe ends, and waitForExit stores the exit status
 * in m_status, which signal consults. The destructor moves from a polite request to a kill, and
 * waits for the process before it closes the pipes.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <utility>

namespace test {
namespace {

constexpr int kKilledStatus = 128;
constexpr int kNotFoundStatus = 127;
constexpr std::chrono::seconds kPoliteWait{5};

std::array<int, 2> makePipe()
{
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    return ends;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& words, const std::filesystem::path& errors)
{
    std::vector<char*> arguments;
    arguments.reserve(words.size() + 1);
    for (const std::string& word : words)
        arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    // A write to a child that has ended then fails in writeLine instead of killing the test. This
    // holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    const auto [childInput, input] = makePipe();
    const auto [output, childOutput] = makePipe();
    m_id = fork();
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The copies that dup2 makes lack the close-on-exec flag, so the new program keeps them
        // and loses the original pipe ends.
        dup2(childInput, STDIN_FILENO);
        dup2(childOutput, STDOUT_FILENO);
        if (!errors.empty())
            dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, DEFFILEMODE), STDERR_FILENO);
        execvp(arguments.front(), arguments.data());
        _exit(kNotFoundStatus);
    }
    close(childInput);
    // While the parent held this end too, readLine could not see the end of the output.
    close(childOutput);
    m_input = input;
    m_output = output;
    if (m_id < 0)
        throw std::runtime_error("cannot start " + words.front());
}

ChildProcess::~ChildProcess()
{
    signal(SIGTERM);
    if (!waitForExit(kPoliteWait)) {
        signal(SIGKILL);
        waitForExit();
    }
    closeInput();
    close(m_output);
}

void ChildProcess::writeLine(const std::string& line) const
{
    // Whole, so that a line may carry any byte.
    const std::string bytes = line + '\n';
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(m_input, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR)
            return;
        written += std::max<ssize_t>(count, 0);
    }
}

void ChildProcess::closeInput()
{
    if (m_input >= 0)
        close(std::exchange(m_input, -1));
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) const
{
    std::string line;
    pollfd output{m_output, POLLIN, 0};
    // Reading single bytes leaves what follows the newline in the pipe for the next call. The
    // limit starts anew with each byte.
    for (char character = 0; poll(&output, 1, limit.count()) == 1 && read(m_output, &character, 1) == 1;) {
        if (character == '\n')
            return line;
        line += character;
    }
    return std::nullopt;
}

void ChildProcess::signal(int number) const
{
    // Once reaped, the process id may belong to another process.
    if (!m_status)
        kill(m_id, number);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit)
{
    const auto hasEnded = [this] {
        // waitpid yields the status once, so it is kept for later calls. A child ended by SIGTERM,
        // 15, gives 128 + 15 = 143.
        if (int status = 0; !m_status && waitpid(m_id, &status, WNOHANG) == m_id)
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : kKilledStatus + WTERMSIG(status);
        return m_status.has_value();
    };
    return waitUntil(hasEnded, limit) ? m_status : std::nullopt;
}

} // namespace test
