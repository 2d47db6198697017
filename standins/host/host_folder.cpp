#include "standins/host/host_folder.h"

#include "platform/user_folders.h"

namespace fs = std::filesystem;

namespace standin {
namespace {

constexpr const char* kHostFolder = "marlo-host";

} // namespace

// The data folder is relative where HOME is. It is then taken from the folder that the host started in, since
// the first call comes before any document is opened.
fs::path hostFolder()
{
    static const fs::path startFolder = [] {
        std::error_code ignored;
        return fs::current_path(ignored);
    }();
    const fs::path folder = startFolder / platform::dataFolder() / kHostFolder;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

} // namespace standin
