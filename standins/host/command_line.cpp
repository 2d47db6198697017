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
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || *end != '\0' || value < lowest || value > highest)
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
