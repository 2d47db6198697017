#pragma once

#include <filesystem>

namespace test {

std::filesystem::path sourceFolder();
std::filesystem::path buildFolder();

/// The finished product. Tests only read it; one that writes works on a copy.
std::filesystem::path stageFolder();

/// Below the staged folder, once presets have been received.
inline constexpr const char* kPresetCache = "KVEDITOR/Marlo/MARLOPRESETS";

/// Copies the definition files into the folder, without the presets that a run by hand has left among them.
void copyDefinitionsTo(const std::filesystem::path& folder);

} // namespace test
