/*
 * Measures how long a fader move on the simulated console takes to reach the instrument's port. A
 * second thread plays the host and makes the moves, while the benchmark's own thread runs a Qt
 * event loop for the editor. The times come back as one list, from which the median and the 99th
 * percentile are taken.
 */
#include "standins/host/hosted_editor.h"
#include "standins/host/simulated_devices.h"
#include "tests/support/build_folders.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <semaphore>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoves = 2000;
constexpr int kPartFaders = 8;

/// The microseconds of each move that arrived. The hand rests between two, so every thread on the way has to
/// wake.
std::vector<double> timeMoves()
{
    standin::PortBay bay;
    standin::SimulatedDevices devices(bay);
    devices.selectOnFirstStart();

    // The instrument's output is replaced, under the same name, by a port that only counts
    // messages. This happens before the editor is created.
    std::counting_semaphore<> arrivals(0);
    bay.unplug(devices.instrumentOutput().id());
    bay.plug(std::make_shared<standin::InProcessPort>(devices.instrumentOutput().name(),
                                                      [&](ByteView) { arrivals.release(); }));

    const auto library = standin::loadEditorLibrary(test::stageFolder());
    const standin::HostedEditor editor(library, bay);

    std::vector<double> microseconds;
    for (int move = 0; move < kMoves; ++move) {
        std::this_thread::sleep_for(1ms);
        const auto moved = Clock::now();
        devices.console().moveFader(move % kPartFaders, move % surface::kTopPosition);
        // A move that has not arrived within a second ends the series; the caller recognises the
        // failure by the short list.
        if (!arrivals.try_acquire_for(1s))
            break;
        microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - moved).count());
    }
    return microseconds;
}

/// From the console through the host and the whole component to the instrument's port.
void moveOneFader(benchmark::State& state)
{
    std::vector<double> microseconds;
    for ([[maybe_unused]] auto round : state) {
        // The quit is queued, so it takes effect even if the thread finishes before exec() begins.
        // The thread is declared after the loop and so is joined before the loop goes.
        QEventLoop loop;
        const std::jthread host([&] {
            microseconds = timeMoves();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
    }

    if (microseconds.size() != kMoves) {
        state.SkipWithError("the moves were not sent");
        return;
    }
    std::ranges::sort(microseconds);
    // Of 2000 sorted times these are the entries 1000 and 1980; 19 lie above the latter.
    state.counters["median_us"] = microseconds[kMoves / 2];
    state.counters["p99_us"] = microseconds[kMoves * 99 / 100];
}
// The single round also contains loading the editor and the rests, so the counters are the result,
// not the round's time.
BENCHMARK(moveOneFader)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
