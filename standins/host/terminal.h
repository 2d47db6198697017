#pragma once

#include <optional>
#include <string>

namespace standin {

/// The host's standard input, output and error.
class Terminal {
public:
    /// Never waits. After the end of the input there are no more lines.
    std::optional<std::string> takeLine();

    /// What to wait on for the next line, or -1 while none can come.
    int descriptor() const;

    /// One line on standard output, at once.
    static void say(const std::string& line);

    /// One line on standard error, in the program's name.
    static void warn(const std::string& text);

    /// [any thread] On standard error: a bar on a terminal, else a line.
    static void showProgress(unsigned percent, const std::string& text);
    static void clearProgress();

private:
    void readAvailable();

    std::string m_pending;
    bool m_inputEnded = false;
};

} // namespace standin
