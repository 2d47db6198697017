#pragma once

#include <filesystem>
#include <string>

namespace standin {

/// Moves a file of the host's own that cannot be loaded out of the way, so that it never keeps the host from
/// starting: beside itself, under a name that tells what it is and when it was found, and never over another
/// file. Returns `complaint` followed by where it went and by `outcome`, which tells what the host does
/// without it; throws `std::runtime_error` when it cannot be moved.
std::string moveAside(const std::filesystem::path& file, const std::string& complaint,
                      const std::string& outcome);

} // namespace standin
