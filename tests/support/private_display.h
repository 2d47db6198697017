#pragma once

namespace test {

/// Starts an X server for this process alone and points `DISPLAY` at it, so that tests running side by side
/// share neither focus nor pointer. The server ends with the process. Call it on the main thread, before any
/// other thread exists. To watch a test instead, name a display in `MARLO_TEST_DISPLAY`.
void startPrivateDisplay();

} // namespace test
