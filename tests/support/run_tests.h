#pragma once

namespace test {

class TemporaryFolder;

/// Keeps the developer's desktop from this process and this process from the desktop. Settings go to `home`.
void isolateFromDesktop(const TemporaryFolder& home);

/// What a test program finds around it; see `kv_add_test`.
enum class Surroundings { Plain, Gui, Host };

/// Runs the tests with settings of their own, and with Qt's warnings as failures.
int runTests(int argc, char** argv, Surroundings surroundings);

} // namespace test
