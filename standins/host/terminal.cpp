/*
 * Gathers standard input in a buffer without blocking, hands it out one line at a time, and writes
 * messages to standard output and error. The input is polled only when the buffer holds no whole
 * line, so several lines that arrive together come out over several calls.
 */
#include "standins/host/terminal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace standin {
namespace {

constexpr const char* kEraseLine = "\r\033[K";
constexpr unsigned kBarWidth = 25;

} // namespace

std::optional<std::string> Terminal::takeLine()
{
    if (m_pending.find('\n') == std::string::npos)
        readAvailable();
    const std::size_t end = m_pending.find('\n');
    if (end == std::string::npos)
        return std::nullopt;
    std::string line = m_pending.substr(0, end);
    m_pending.erase(0, end + 1);
    return line;
}

int Terminal::descriptor() const
{
    // A background job that reads its terminal is stopped.
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    // `tcgetpgrp` gives -1 when the input is a file or pipe, which has no foreground group and so
    // stays readable.
    return m_inputEnded || (foreground > 0 && foreground != getpgrp()) ? -1 : STDIN_FILENO;
}

void Terminal::readAvailable()
{
    // For a descriptor of -1 `poll` skips the entry and returns 0, so nothing is read.
    pollfd input{descriptor(), POLLIN, 0};
    if (poll(&input, 1, 0) <= 0)
        return;

    std::array<char, BUFSIZ> buffer{};
    const ssize_t count = read(STDIN_FILENO, buffer.data(), buffer.size());
    m_inputEnded = count <= 0;
    // Completes a last line that came without a newline, which `takeLine` would otherwise hold
    // back for good.
    if (m_inputEnded)
        m_pending += '\n';
    else
        m_pending.append(buffer.data(), count);
}

void Terminal::say(const std::string& line)
{
    std::puts(line.c_str());
    std::fflush(stdout);
}

void Terminal::warn(const std::string& text)
{
    std::fprintf(stderr, "marlo-host: %s\n", text.c_str());
}

void Terminal::showProgress(unsigned percent, const std::string& text)
{
    if (!isatty(STDERR_FILENO)) {
        std::fprintf(stderr, "%3u%% %s\n", percent, text.c_str());
        return;
    }
    // Rounds down: 50 percent fills 12 of the 25 places.
    std::string bar(std::min(percent, 100U) * kBarWidth / 100, '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(stderr, "%s[%s] %3u%% %s", kEraseLine, bar.c_str(), percent, text.c_str());
}

void Terminal::clearProgress()
{
    if (isatty(STDERR_FILENO))
        std::fputs(kEraseLine, stderr);
}

} // namespace standin
