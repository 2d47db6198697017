// Put before the editor's libraries with LD_PRELOAD, so that a benchmark learns how long the editor spent in
// the delays its design prescribes. Each delay appends a line "begin end" to the file that MARLO_DELAY_LOG
// names, both in nanoseconds of the monotonic clock.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Delay = void (*)(long);

std::chrono::nanoseconds now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

void record(std::chrono::nanoseconds begin, std::chrono::nanoseconds end)
{
    const char* const file = std::getenv("MARLO_DELAY_LOG");
    if (!file)
        return;
    const int log = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (log < 0)
        return;
    // One write per line, so that delays on several threads do not mix their lines.
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%lld %lld\n", static_cast<long long>(begin.count()),
                                     static_cast<long long>(end.count()));
    [[maybe_unused]] const ssize_t written = write(log, line, length);
    close(log);
}

} // namespace

namespace NS_Utilities {

__attribute__((visibility("default"))) void milisecondDelay(long milliseconds)
{
    // The editor's libraries are loaded with the editor, outside the scope that RTLD_NEXT searches.
    static void* const library = dlopen("libkvutilities.so", RTLD_NOW | RTLD_NOLOAD);
    static const auto delay =
        library ? reinterpret_cast<Delay>(dlsym(library, "_ZN12NS_Utilities15milisecondDelayEl")) : nullptr;
    if (!delay)
        std::abort();
    const auto begin = now();
    delay(milliseconds);
    record(begin, now());
}

} // namespace NS_Utilities
