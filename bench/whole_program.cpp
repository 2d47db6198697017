// The staged host from outside, beside a program that does nothing but show a Qt window.

#include "tests/support/build_folders.h"
#include "tests/support/temporary_folder.h"
#include "tests/system/desk.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kStarts = 5;
constexpr int kParts = 16;
/// In Qt's pixels, from the top of the host's window.
constexpr int kWorkspaceTop = 52;

double residentMegabytes(pid_t process)
{
    double pages = 0;
    double resident = 0;
    std::ifstream("/proc/" + std::to_string(process) + "/statm") >> pages >> resident;
    return resident * getpagesize() / (1 << 20);
}

Seconds processorTime(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("the process has gone");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

/// The delays that the editor's design prescribes, as the program under test really took them: a library
/// put before the editor's logs each one.
class PrescribedDelays {
public:
    PrescribedDelays() { std::ofstream{m_log}; }

    /// While it lives, programs start with the library before all others.
    class Preload {
    public:
        explicit Preload(const PrescribedDelays& delays)
        {
            setenv("LD_PRELOAD", kLibrary.c_str(), 1);
            setenv("MARLO_DELAY_LOG", delays.m_log.c_str(), 1);
        }
        Preload(const Preload&) = delete;
        Preload& operator=(const Preload&) = delete;
        ~Preload()
        {
            unsetenv("LD_PRELOAD");
            unsetenv("MARLO_DELAY_LOG");
        }
    };

    /// The time within the span that one delay or more took, and forgets the delays.
    Seconds takeWithin(Clock::time_point from, Clock::time_point to) const
    {
        std::vector<std::pair<Clock::time_point, Clock::time_point>> delays;
        std::ifstream log(m_log);
        for (long long begin = 0, end = 0; log >> begin >> end;) {
            const auto since = [](long long count) {
                return Clock::time_point(std::chrono::nanoseconds(count));
            };
            delays.emplace_back(std::max(since(begin), from), std::min(since(end), to));
        }
        std::ofstream(m_log).close(); // Empties the log for the next span.

        // Delays on two threads at once count once.
        std::ranges::sort(delays);
        Seconds total{};
        auto covered = from;
        for (const auto& [begin, end] : delays) {
            if (end > std::max(begin, covered))
                total += end - std::max(begin, covered);
            covered = std::max(covered, end);
        }
        return total;
    }

private:
    inline static const std::filesystem::path kLibrary = test::buildFolder() / "bench/libdelay-log.so";
    const test::TemporaryFolder m_folder;
    const std::filesystem::path m_log = m_folder.path() / "delays";
};

/// The time until the middle of the screen, where the window opens, changes for the last time; with delays,
/// also the part of it that the prescribed delays took.
void startUntilPainted(benchmark::State& state, const test::Screen& screen, const std::string& program,
                       const PrescribedDelays* delays = nullptr)
{
    constexpr QRect kMiddle{600, 500, 100, 100};
    Seconds delayed{};
    for ([[maybe_unused]] auto round : state) {
        Bytes picture = screen.picture(kMiddle);
        const auto started = Clock::now();
        std::optional<PrescribedDelays::Preload> preload;
        if (delays)
            preload.emplace(*delays);
        const test::ChildProcess process({program});
        preload.reset();
        auto painted = started;
        while (Clock::now() < started + 2s) {
            if (Bytes next = screen.picture(kMiddle); next != picture) {
                picture = std::move(next);
                painted = Clock::now();
            }
            std::this_thread::sleep_for(1ms);
        }
        state.SetIterationTime(Seconds(painted - started).count());
        state.counters["residentMB"] = residentMegabytes(process.id());
        if (delays)
            delayed += delays->takeWithin(started, painted);
    }
    if (delays)
        state.counters["prescribedDelayMs"] =
            1000 * delayed.count() / static_cast<double>(state.iterations());
}

void startBareWindow(benchmark::State& state)
{
    const test::WindowManager manager;
    startUntilPainted(state, test::Screen(), test::buildFolder() / "bench/bare-window");
}

void startToMixer(benchmark::State& state)
{
    test::Desk desk;
    desk.start();
    desk.receivePresets();
    desk.host().quit();
    const PrescribedDelays delays;
    startUntilPainted(state, desk.screen(), desk.host().stage() / "marlo-host", &delays);
}

/// Opens the mixer, the common detail and the detail of every part from the Windows menu, each once its
/// predecessor has shown, in a host at that scale factor whose presets have been received.
pid_t openAllPanels(test::Desk& desk, int scale)
{
    desk.start();
    desk.receivePresets();
    if (scale != 1) {
        // The preset dialog's buttons lie where they lie at scale 1, so the presets come in first.
        desk.host().quit();
        setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
        desk.start();
        unsetenv("QT_SCALE_FACTOR");
        desk.awaitFocus(test::Desk::kHostTitle);
    }

    // Below the menu and the tool bar. The window manager fits a larger window into the screen.
    const QSize window = desk.screen().window(test::Desk::kHostTitle).value().size();
    const QRect workspace(0, kWorkspaceTop * scale, window.width(), window.height() - kWorkspaceTop * scale);
    const QPoint menu = test::Desk::kWindowsMenu * scale;
    desk.watchChange(workspace, [&] { desk.choose(menu, "Up Up Return"); });
    std::string keys = "Up Right ";
    for (int part = 0; part < kParts; ++part, keys += "Down ")
        desk.watchChange(workspace, [&] { desk.choose(menu, keys + "Return"); });
    std::this_thread::sleep_for(2s);
    return desk.host().process().id();
}

/// The processor time and the memory that the host takes with all panels open, after a rest.
void restWithAllPanels(benchmark::State& state, int scale)
{
    test::Desk desk;
    const pid_t host = openAllPanels(desk, scale);
    for ([[maybe_unused]] auto round : state) {
        constexpr Seconds kRest = 10s;
        const Seconds before = processorTime(host);
        std::this_thread::sleep_for(kRest);
        state.counters["percentOfCore"] = 100 * ((processorTime(host) - before) / kRest);
    }
    state.counters["residentMB"] = residentMegabytes(host);
}

void idleWithAllPanels(benchmark::State& state)
{
    restWithAllPanels(state, 1);
}

/// With the pictures drawn at twice the size.
void scaledWithAllPanels(benchmark::State& state)
{
    restWithAllPanels(state, 2);
}

} // namespace

BENCHMARK(startBareWindow)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(startToMixer)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idleWithAllPanels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(scaledWithAllPanels)->Iterations(1)->Unit(benchmark::kMillisecond);
