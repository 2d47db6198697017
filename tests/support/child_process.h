#pragma once

#include "tests/support/wait.h"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test {

/// Another program, with pipes to its standard input and from its standard output. Its standard error is the
/// test's, or goes into a new file. It is ended with this object, and with the test's process.
class ChildProcess {
public:
    /// The first word is looked up in `PATH` unless it is a path.
    explicit ChildProcess(const std::vector<std::string>& words, const std::filesystem::path& errors = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t id() const { return m_id; }

    void writeLine(const std::string& line) const;
    void closeInput();

    /// Nothing at the end of the output, or when the time is up.
    std::optional<std::string> readLine(std::chrono::milliseconds limit = kDeadline) const;

    void signal(int number) const;

    /// The exit status, or 128 plus the signal that killed it. Nothing when it does not end in time.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = kDeadline);

private:
    pid_t m_id = -1;
    int m_input = -1;
    int m_output = -1;
    std::optional<int> m_status;
};

} // namespace test
