#include "tests/support/build_folders.h"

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

void copyDefinitionsTo(const std::filesystem::path& folder)
{
    copy(stageFolder() / "KVEDITOR", folder / "KVEDITOR", std::filesystem::copy_options::recursive);
    remove(folder / kPresetCache);
}

} // namespace test
