#pragma once

#include "tests/support/child_process.h"
#include "tests/support/scoped_variable.h"

#include <QSize>

namespace test {

/// Starts an X server for this process alone and points `DISPLAY` at it, so that tests running side by side
/// share neither focus nor pointer. The server ends with the process. Call it on the main thread, before any
/// other thread exists. To watch a test instead, name a display in `MARLO_TEST_DISPLAY`.
void startPrivateDisplay();

/// Another X server of this process, with a larger screen (or one of any other size). While it lives,
/// `DISPLAY` points at it, so that the programs and connections made meanwhile use it; afterwards at the
/// display before. It changes the environment, which is safe only while no other thread can read it: make it
/// and end it while this thread is the process's only one, as in the tests of programs that run as processes
/// of their own. Throws `std::logic_error` where another thread runs.
class LargerDisplay {
public:
    explicit LargerDisplay(QSize screen);
    LargerDisplay(const LargerDisplay&) = delete;
    LargerDisplay& operator=(const LargerDisplay&) = delete;

private:
    ChildProcess m_server;
    std::optional<ScopedVariable> m_display;
};

} // namespace test
