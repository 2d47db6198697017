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

} // namespace test
