/*
 * Runs the tests in the surroundings that Gui selects.
 */
#include "tests/support/run_tests.h"

int main(int argc, char** argv)
{
    return test::runTests(argc, argv, test::Surroundings::Gui);
}
