#pragma once

#include <filesystem>

namespace test {

std::filesystem::path sourceFolder();
std::filesystem::path buildFolder();

/// The finished product. Tests only read it; one that writes works on a copy.
std::filesystem::path stageFolder();

/// The definition files of the multi map and of the voice map, below a folder of libraries.
inline constexpr const char* kMultiDefinition = "KVEDITOR/Marlo/QuillonMARLO.tpm";
inline constexpr const char* kVoiceDefinition = "KVEDITOR/Marlo/Marlo(Voice)/SondryMARLO.tpm";

/// Below a folder of libraries, where an installer may put the presets.
inline constexpr const char* kPresetCache = "KVEDITOR/Marlo/MARLOPRESETS";

/// Where the editor keeps the presets that a user has received, below the user's `XDG_DATA_HOME`.
std::filesystem::path userPresetCache(const std::filesystem::path& dataHome);

/// The same for the user that the test's process is now.
std::filesystem::path userPresetCache();

/// Where the host keeps the place of its window, for the user that the test's process is now. Its folder is
/// made where it is missing.
std::filesystem::path keptWindowFile();

/// Copies the definition files into the folder, without presets that an older build left among them.
void copyDefinitionsTo(const std::filesystem::path& folder);

} // namespace test
