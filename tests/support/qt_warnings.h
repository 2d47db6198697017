#pragma once

#include <string>

namespace test {

/// From now on a Qt warning on any thread fails the running test. The test mains call this.
void failOnQtWarnings();

/// While it lives, warnings that contain the text are allowed, and at least one must come.
class ExpectedQtWarning {
public:
    explicit ExpectedQtWarning(std::string text);
    ExpectedQtWarning(const ExpectedQtWarning&) = delete;
    ExpectedQtWarning& operator=(const ExpectedQtWarning&) = delete;
    ~ExpectedQtWarning();

private:
    std::string m_text;
};

} // namespace test
