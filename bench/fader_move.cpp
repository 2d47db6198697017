#include "standins/surface/console.h"
#include "tests/support/editor_memory.h"
#include "tests/support/wait.h"

#include <benchmark/benchmark.h>

#include <future>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMoves = 20'000;
constexpr int kPartFaders = 8;

/// From the console's message reaching the memory API, on a thread like the host's, to the instrument's port,
/// while the GUI thread follows. 99 in 100 moves must take no more than a millisecond.
void moveOneFader(benchmark::State& state)
{
    test::EditorMemory editor;
    Clock::time_point arrived;
    std::vector<double> microseconds;
    surface::Console console([&](ByteView message) {
        arrived = Clock::now();
        editor.api().MAPI_readMIDIFromPort(IMemAPI::kConsolePort, message, false, true);
    });
    editor.consolePort.setCable([&](ByteView message) { console.receive(message); });
    editor.port.setCable([&](ByteView) {
        microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - arrived).count());
    });

    for ([[maybe_unused]] auto round : state) {
        const auto hand = std::async(std::launch::async, [&] {
            for (int move = 0; move < kMoves; ++move)
                console.moveFader(move % kPartFaders, move % surface::kTopPosition);
        });
        if (!test::waitUntil([&] { return hand.wait_for(Clock::duration()) == std::future_status::ready; }))
            state.SkipWithError("the moves did not end");
    }
    editor.unplug();
    editor.consolePort.setCable({});

    if (microseconds.size() != kMoves) {
        state.SkipWithError("the moves were not sent");
        return;
    }
    std::ranges::sort(microseconds);
    state.counters["median_us"] = microseconds[kMoves / 2];
    state.counters["p99_us"] = microseconds[kMoves * 99 / 100];
}
BENCHMARK(moveOneFader)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
