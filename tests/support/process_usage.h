#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace test {

/// What this process holds.
struct ProcessUsage {
    std::vector<std::string> threads; ///< Their names.
    std::vector<std::string> files;
    std::size_t heap = 0; ///< Bytes allocated and not yet freed.

    static ProcessUsage now();
};

std::ostream& operator<<(std::ostream& out, const ProcessUsage& usage);

/// Whether a sanitizer has replaced the allocator, in this build and so in the programs it built. Its heap
/// keeps what is freed resident, so a process's resident memory then tells nothing of leaks.
bool heapIsSanitized();

} // namespace test
