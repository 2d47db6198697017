#include "standins/host/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace standin {
namespace {

constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

// An address of a transport that libdbus does not know: connecting fails at once, without a look for a bus.
constexpr const char* kUnreachableBus = "disabled:";

bool isSet(const char* value)
{
    return value && *value;
}

// libdbus connects to the user's own bus in the runtime folder before it thinks of launching one.
bool hasUserBus()
{
    const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
    struct stat entry {};
    return isSet(runtimeFolder) && lstat((std::string(runtimeFolder) + "/bus").c_str(), &entry) == 0
           && S_ISSOCK(entry.st_mode) && entry.st_uid == getuid();
}

} // namespace

void forbidSessionBusLaunch()
{
    if (!isSet(std::getenv(kAddressVariable)) && !hasUserBus())
        setenv(kAddressVariable, kUnreachableBus, 1);
}

} // namespace standin
