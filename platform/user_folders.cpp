#include "platform/user_folders.h"

#include <cstdlib>

namespace platform {
namespace {

std::filesystem::path pathFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::filesystem::path configFolder()
{
    std::filesystem::path home = pathFromEnvironment("XDG_CONFIG_HOME");
    if (!home.is_absolute())
        home = pathFromEnvironment("HOME") / ".config";
    return home / "Vantor";
}

} // namespace platform
