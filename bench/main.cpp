#include "appserver/app_server.h"
#include "tests/support/private_display.h"

#include <QApplication>

#include <benchmark/benchmark.h>

/// The benchmarks run on the GUI thread, with an X server of their own.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;

    test::startPrivateDisplay();
    const QApplication application(argc, argv);
    CAppServer& server = CAppServer::Instance();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.release();
    return EXIT_SUCCESS;
}
