/*
 * Measures how long one changed value takes to reach the port while 1000 observers are registered.
 * The port's cable callback notes the time of sending, and each round subtracts its own start from
 * it. This requires the message to reach the cable before set() returns.
 */
#include "console/description/multi_addresses.h"
#include "memapi/simple_notifier.h"
#include "tests/support/editor_memory.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kObservers = 1000;
constexpr int kChanges = 20'000;
constexpr Address kVolume = multi::ofPart(3, 0x0E);

/// From `MAPI_setValue` to the port. 99 in 100 changes must take no more than 50 microseconds.
void changeOneValueAmong1000Observers(benchmark::State& state)
{
    test::EditorMemory editor;
    std::deque<CSimpleNotifier> observers(kObservers);
    // Spreads the observers over the parts first, then over the offsets: number kPartCount + 3
    // watches part 3 at offset 1. The part is read before n++ advances the count.
    for (int n = 0; CSimpleNotifier & observer : observers) {
        const int part = n % multi::kPartCount;
        const IMemAPI::TSingleAddress address{{multi::kPartBlock, static_cast<short>(part)},
                                              static_cast<short>(n++ / multi::kPartCount)};
        CSimpleNotifier::Create(editor.api(), nullptr, &address, part, nullptr, &observer);
    }

    Clock::time_point sent;
    editor.port.setCable([&](ByteView) { sent = Clock::now(); });

    std::vector<double> microseconds;
    int volume = 0;
    for ([[maybe_unused]] auto round : state) {
        const auto start = Clock::now();
        // Alternates between 1 and 0, so each round really changes the value.
        editor.set(kVolume, volume ^= 1);
        microseconds.push_back(std::chrono::duration<double, std::micro>(sent - start).count());
    }
    editor.unplug();

    // Exactly one message per change is expected; a dropped or additional one fails the benchmark.
    if (std::ssize(editor.port.take()) != state.iterations() || observers[0].memAPI() == nullptr)
        state.SkipWithError("the changes were not sent, or not observed");
    std::ranges::sort(microseconds);
    // With 20,000 times this is entry 19,800, which leaves 199 above it.
    state.counters["p99_us"] = microseconds[microseconds.size() * 99 / 100];
}
BENCHMARK(changeOneValueAmong1000Observers)->Iterations(kChanges)->Unit(benchmark::kMicrosecond);

} // namespace
