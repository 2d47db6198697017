#include "standins/host/command_line.h"

#include <charconv>

namespace standin {

CommandLine::CommandLine(const std::string& line)
    : m_words(line)
{}

std::string CommandLine::word()
{
    std::string next;
    m_words >> next;
    return next;
}

int CommandLine::number(int lowest, int highest, int base)
{
    const std::string digits = word();
    int value = 0;
    // The whole word, up to its last byte: a line may hold a NUL byte, which the words keep.
    const char* const wordEnd = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), wordEnd, value, base);
    if (error != std::errc() || end != wordEnd || value < lowest || value > highest)
        refuse();
    return value;
}

bool CommandLine::atEnd()
{
    return (m_words >> std::ws).eof();
}

void CommandLine::expectEnd()
{
    if (!atEnd())
        refuse();
}

void CommandLine::refuse() const
{
    throw std::runtime_error("usage: " + m_usage);
}

} // namespace standin
