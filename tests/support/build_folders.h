#pragma once

#include <filesystem>

namespace test {

std::filesystem::path sourceFolder();
std::filesystem::path buildFolder();

/// The finished product. Tests only read it; one that writes works on a copy.
std::filesystem::path stageFolder();

} // namespace test
