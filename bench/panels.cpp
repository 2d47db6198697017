/*
 * Times two things a player sees: a detail window opening, and open panels following a received
 * multi. Both benchmarks drive the editor through a panel rig and report times they take
 * themselves, so that preparation and clearing up stay outside. Each span ends after a sync with
 * the window system.
 */
#include "tests/addons/panels/panel_rig.h"
#include "widgets/fader.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kParts = 16;
constexpr int kRounds = 20;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// From the creation until the X server has the picture. The budget is 100 ms.
void openDetailWindow(benchmark::State& state, bool common)
{
    test::PanelRig rig;
    for ([[maybe_unused]] auto iteration : state) {
        const auto start = Clock::now();
        common ? rig.openCommonDetail() : rig.openPartDetail(1);
        QGuiApplication::sync();
        state.SetIterationTime(secondsSince(start));
        // Runs after the time is taken, so closing is not counted and the next round creates its
        // window afresh.
        rig.destroyWindows();
    }
}

BENCHMARK_CAPTURE(openDetailWindow, common, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(openDetailWindow, part, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kRounds);

/// A multi as the instrument sends it, with every part at that volume and program.
std::vector<Bytes> dumpOfMulti(const CFader& fader, std::uint8_t value)
{
    constexpr int kProgram = 0x02;
    instrument::Synthesizer synthesizer;
    for (int part = 0; part < kParts; ++part) {
        // The address holds the fader's high byte, the part and the offset, one byte each: part 3
        // at offset 0x02 ends in 0x0302.
        for (const int offset : {int{fader.b}, kProgram})
            synthesizer.setMultiByte(fader.a << 16 | part << 8 | offset, value);
    }
    synthesizer.receive(Bytes{0xF0, 0x7D, 0x20, 0x4B, 0x0E, 0x60, 0x00, 0xF7});
    std::vector<Bytes> dump;
    // Answers fall due one after another, so they are collected until none is pending.
    while (synthesizer.nextAnswerTime())
        std::ranges::move(synthesizer.takeAnswers(), std::back_inserter(dump));
    return dump;
}

/// With all 18 panels open: from the dump's last message until the X server has the new picture. The budget
/// is 50 ms.
void showReceivedMulti(benchmark::State& state)
{
    test::PanelRig rig;
    rig.openCommonDetail();
    // Parts count from 1 here but from 0 in the dump's addresses. The 16 part windows, the common
    // detail and the mixer make the 18 panels.
    for (unsigned part = 1; part <= kParts; ++part)
        rig.openPartDetail(part);
    const auto& fader = test::controlFor<CFader>(test::stripOf(rig.openMixer(), kParts), "kPartVolume");
    rig.editor.unplug();

    std::uint8_t value = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Every round needs a new value, or the wait below would end at once. Twenty rounds give 5
        // to 100; beyond 25 rounds the value would exceed 127, the most a MIDI data byte holds.
        value += 5;
        const std::vector<Bytes> dump = dumpOfMulti(fader, value);
        rig.editor.object().requestMultiBulk();
        auto start = Clock::now();
        for (const Bytes& message : dump) {
            // Restarted before each message, so only the last one's reading counts.
            start = Clock::now();
            rig.editor.api().MAPI_readMIDI(message, false, false);
        }
        // One fader stands for the whole multi. The wait gives up after a second, and the check
        // below then reports the failure.
        while (fader.value() != value && secondsSince(start) < 1)
            QGuiApplication::processEvents();
        QGuiApplication::sync();
        state.SetIterationTime(secondsSince(start));
        if (fader.value() != value)
            return state.SkipWithError("the multi did not arrive");
    }
}

BENCHMARK(showReceivedMulti)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRounds);

} // namespace
