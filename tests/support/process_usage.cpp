/*
 * Takes a snapshot of the threads, open files and heap of this process, which tests can compare
 * with another. Names come from /proc/self; the heap figure comes from the sanitizer's runtime
 * where there is one, otherwise from mallinfo2.
 */
#include "tests/support/process_usage.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <ostream>

// Present where a sanitizer has replaced the allocator.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime gives the name.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace test {
namespace {

std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        std::getline(std::ifstream(task.path() / "comm"), names.emplace_back());
    return names;
}

std::vector<std::string> openFiles()
{
    std::vector<std::string> names;
    std::error_code closedMeanwhile;
    // The listing holds a descriptor of its own, which is among the names. One that closes before
    // its link is read gives an empty name instead of an exception.
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd"))
        names.push_back(read_symlink(descriptor, closedMeanwhile));
    return names;
}

std::size_t heapInUse()
{
    if (heapIsSanitized())
        return __sanitizer_get_current_allocated_bytes();
    const auto heap = mallinfo2();
    // The first figure leaves out large blocks that malloc maps separately; the second adds them.
    return heap.uordblks + heap.hblkhd;
}

} // namespace

bool heapIsSanitized()
{
    // A weak symbol that nothing defines has a null address.
    return __sanitizer_get_current_allocated_bytes != nullptr;
}

ProcessUsage ProcessUsage::now()
{
    return {threadNames(), openFiles(), heapInUse()};
}

std::ostream& operator<<(std::ostream& out, const ProcessUsage& usage)
{
    return out << usage.threads.size() << " threads, " << usage.files.size() << " open files, "
               << usage.heap / 1024 << " KB of heap";
}

} // namespace test
