#include "standins/host/host_folder.h"

#include "platform/user_folders.h"

namespace standin {
namespace {

constexpr const char* kHostFolder = "marlo-host";

} // namespace

std::filesystem::path hostFolder()
{
    const std::filesystem::path folder = platform::dataFolder() / kHostFolder;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace standin
