#include "appserver/app_server.h"
#include "tests/support/private_display.h"
#include "tests/support/run_tests.h"
#include "tests/support/temporary_folder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

/// The benchmarks run on the GUI thread, with an X server of their own.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    const test::TemporaryFolder home;
    test::isolateFromDesktop(home);
    test::startPrivateDisplay();
    const QApplication application(argc, argv);
    CAppServer& server = CAppServer::Instance();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.release();
    return EXIT_SUCCESS;
}
