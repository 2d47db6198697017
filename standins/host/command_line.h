#pragma once

#include <sstream>
#include <string>

namespace standin {

/// The words of one command, taken from left to right. A word that does not fit throws `std::runtime_error`
/// with the usage.
class CommandLine {
public:
    explicit CommandLine(const std::string& line);

    /// What to say from now on when a word does not fit.
    void setUsage(std::string usage) { m_usage = std::move(usage); }

    /// Empty after the last word. A word holds any byte but white space, a NUL byte too.
    std::string word();

    /// The next word, which must be wholly a number in that range.
    int number(int lowest, int highest, int base = 10);
    bool atEnd();
    void expectEnd();
    [[noreturn]] void refuse() const;

private:
    std::istringstream m_words;
    std::string m_usage;
};

} // namespace standin
