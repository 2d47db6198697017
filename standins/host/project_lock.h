#pragma once

#include "standins/host/file_lock.h"

namespace standin {

/// Holds a host's project for as long as the lock lives, so that no other host opens it meanwhile and the one
/// that ends last overwrites the other's saves. When another host holds it, throws `std::runtime_error` with
/// a text that says so, by which process, and how to open another.
FileLock lockProject(const std::filesystem::path& project);

} // namespace standin
