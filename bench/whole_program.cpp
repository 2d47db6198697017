// The staged host from outside, beside a program that does nothing but show a Qt window.

#include "tests/support/build_folders.h"
#include "tests/system/desk.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kStarts = 5;
constexpr int kParts = 16;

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

/// The time until the middle of the screen, where the window opens, changes for the last time.
void startUntilPainted(benchmark::State& state, const test::Screen& screen, const std::string& program)
{
    constexpr QRect kMiddle{600, 500, 100, 100};
    for ([[maybe_unused]] auto round : state) {
        Bytes picture = screen.picture(kMiddle);
        const auto started = Clock::now();
        const test::ChildProcess process({program});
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
    }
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
    startUntilPainted(state, desk.screen(), desk.host().stage() / "marlo-host");
}

void idleWithAllPanels(benchmark::State& state)
{
    test::Desk desk;
    desk.start();
    desk.receivePresets();

    constexpr QRect kWorkspace{0, 52, 996, 664};
    desk.watchChange(kWorkspace, [&] { desk.choose(test::Desk::kWindowsMenu, "Up Up Return"); });
    std::string keys = "Up Right ";
    for (int part = 0; part < kParts; ++part, keys += "Down ")
        desk.watchChange(kWorkspace, [&] { desk.choose(test::Desk::kWindowsMenu, keys + "Return"); });
    std::this_thread::sleep_for(2s);

    const pid_t host = desk.host().process().id();
    for ([[maybe_unused]] auto round : state) {
        constexpr Seconds kRest = 10s;
        const Seconds before = processorTime(host);
        std::this_thread::sleep_for(kRest);
        state.counters["percentOfCore"] = 100 * ((processorTime(host) - before) / kRest);
    }
    state.counters["residentMB"] = residentMegabytes(host);
}

} // namespace

BENCHMARK(startBareWindow)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(startToMixer)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(idleWithAllPanels)->Iterations(1)->Unit(benchmark::kMillisecond);
