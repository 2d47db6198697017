#include "tests/support/editor_memory.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
using std::chrono::steady_clock;

constexpr double kCableMillisecondsPerByte = 0.32;
constexpr unsigned kAllFeatures = 0;
constexpr int kNormalUser1 = 0;

/// The GUI thread sleeps in its event loop meanwhile, so that waiting costs no processor time.
void recallFromHostThread(test::EditorMemory& editor, bool upload)
{
    QEventLoop loop;
    const std::jthread host([&] {
        editor.api().MAPI_totalRecall(nullptr, upload, kAllFeatures, nullptr);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
}

/// The processor time is that of the whole process, the simulated instrument's included.
void fullRecall(benchmark::State& state, bool upload)
{
    test::EditorMemory editor;
    editor.synthesizer().setRecording(false);

    // A download brings the same dumps as an upload sends.
    recallFromHostThread(editor, true);
    double bytes = 0;
    for (const Bytes& message : editor.port.take())
        bytes += static_cast<double>(message.size());

    const std::clock_t started = std::clock();
    for ([[maybe_unused]] auto round : state)
        recallFromHostThread(editor, upload);
    const Milliseconds used = std::chrono::duration<double>(1.0 * (std::clock() - started) / CLOCKS_PER_SEC);

    state.counters["bytes"] = bytes;
    state.counters["percentOfCableTime"] = 100 * used.count() / (bytes * kCableMillisecondsPerByte);
}

/// The gaps between the messages of a bank, at the interval that the argument gives in milliseconds.
void pacing(benchmark::State& state)
{
    constexpr std::size_t kGaps = 300;
    test::EditorMemory editor;
    editor.prefs.PQ_setValue(Preference::TransmitInterval, static_cast<int>(state.range()));

    QEventLoop loop;
    std::vector<steady_clock::time_point> times;
    for ([[maybe_unused]] auto round : state) {
        editor.unplug();
        editor.object().sendUserVoiceBulk(kNormalUser1);
        editor.port.setCable([&](ByteView) {
            times.push_back(steady_clock::now());
            if (times.size() == kGaps + 1)
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        editor.object().onRcvIdentityReply();
        loop.exec();
        editor.object().stopBulkRequest();
    }

    Milliseconds shortest = Milliseconds::max();
    for (std::size_t i = 1; i <= kGaps; ++i)
        shortest = std::min<Milliseconds>(shortest, times[i] - times[i - 1]);
    state.counters["shortestMs"] = shortest.count();
    state.counters["meanMs"] = Milliseconds(times[kGaps] - times.front()).count() / kGaps;
}

BENCHMARK_CAPTURE(fullRecall, upload, true)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(fullRecall, download, false)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);
BENCHMARK(pacing)->Arg(5)->Arg(19)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
