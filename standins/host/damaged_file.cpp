#include "standins/host/damaged_file.h"

#include "platform/whole_file.h"

#include <array>
#include <ctime>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace standin {
namespace {

constexpr const char* kDamagedMark = ".damaged-";
constexpr const char* kTimestampFormat = "%Y%m%d-%H%M%S";

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), kTimestampFormat, &local);
    return text.data();
}

/// Nothing when the file has gone meanwhile, as when another start that found it damaged too moved it first.
std::optional<fs::path> movedAside(const fs::path& file)
{
    std::error_code error;
    const fs::path aside =
        platform::renameToFreeName(file, file.string() + kDamagedMark + timestamp(), error);
    if (error == std::errc::no_such_file_or_directory && !fs::exists(fs::symlink_status(file)))
        return std::nullopt;
    if (error)
        throw std::runtime_error(error.message());
    return aside;
}

} // namespace

std::string moveAside(const fs::path& file, const std::string& complaint, const std::string& outcome)
try {
    if (const std::optional<fs::path> aside = movedAside(file))
        return complaint + "; moved it to " + aside->string() + " and " + outcome;
    return complaint + "; it has gone meanwhile, " + outcome;
} catch (const std::runtime_error& error) {
    throw std::runtime_error(complaint + "; nor can it be moved aside: " + error.what());
}

} // namespace standin
