#pragma once

namespace test {

/// What a test program finds around it; see `kv_add_test`.
enum class Surroundings { Plain, Gui, Host };

/// Runs the tests with settings of their own, and with Qt's warnings as failures.
int runTests(int argc, char** argv, Surroundings surroundings);

} // namespace test
