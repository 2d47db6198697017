#include "platform/user_folders.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kMakerFolder = "Vantor";

std::filesystem::path pathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A relative or empty XDG variable is to be ignored, as the base directory rules say.
std::filesystem::path userFolder(const char* variable, const std::filesystem::path& belowHome)
{
    std::filesystem::path base = pathFromEnvironment(variable);
    if (!base.is_absolute())
        base = pathFromEnvironment("HOME") / belowHome;
    return base / kMakerFolder;
}

} // namespace

std::filesystem::path configFolder()
{
    return userFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path dataFolder()
{
    return userFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

} // namespace platform
