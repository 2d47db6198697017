/*
 * Builds the paths that tests share from two build-time macros and platform::dataFolder(), and
 * prepares some of them on disk.
 */
#include "tests/support/build_folders.h"

#include "platform/user_folders.h"

namespace test {

std::filesystem::path sourceFolder()
{
    return KV_SOURCE_DIR;
}

std::filesystem::path buildFolder()
{
    return KV_BUILD_DIR;
}

std::filesystem::path stageFolder()
{
    return buildFolder() / "stage";
}

std::filesystem::path userPresetCache(const std::filesystem::path& dataHome)
{
    return dataHome / "Vantor" / "MARLO_QUILLON Kestra Editor" / "MARLOPRESETS";
}

std::filesystem::path userPresetCache()
{
    return userPresetCache(platform::dataFolder().parent_path());
}

std::filesystem::path keptWindowFile()
{
    std::filesystem::path file = platform::dataFolder() / "marlo-host" / "window";
    // Lets a caller write the file at once; the file itself is not created.
    std::filesystem::create_directories(file.parent_path());
    return file;
}

void copyDefinitionsTo(const std::filesystem::path& folder)
{
    // Throws if a file to be copied already exists in the target.
    copy(stageFolder() / "KVEDITOR", folder / "KVEDITOR", std::filesystem::copy_options::recursive);
    // A missing cache is no error here.
    remove(folder / kPresetCache);
}

} // namespace test
