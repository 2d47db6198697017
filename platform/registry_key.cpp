/*
 * Maps a tree of keys onto folders and their values onto small text files. Keys start at one of
 * two roots and grow by `operator/`, which joins paths without touching the disk; a path it
 * refuses gives an empty folder, and keys below that one stay empty too. Reads and writes take
 * their file from `valueFile`, whose empty answer makes them fail. Numbers travel as decimal text
 * through the text methods.
 */
#include "platform/registry_key.h"

#include "platform/user_folders.h"
#include "platform/whole_file.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kRegistryFolder = "registry";
// Lets a value and a key of one name share a folder: value `Name` is the file `@Name`, key `Name`
// the folder `Name`, and the unnamed value is `@`.
constexpr std::string_view kValuePrefix = "@";

} // namespace

RegistryKey::RegistryKey(fs::path folder)
    : m_folder(std::move(folder))
{}

RegistryKey RegistryKey::classesRoot()
{
    return RegistryKey(configFolder() / kRegistryFolder / "classes");
}

RegistryKey RegistryKey::localMachine()
{
    return RegistryKey(configFolder() / kRegistryFolder / "machine");
}

RegistryKey RegistryKey::operator/(std::string_view path) const
{
    std::string names(path);
    std::ranges::replace(names, '\\', '/');
    // Joining an absolute path would discard `m_folder`, so leading slashes are dropped: `\A\B`
    // becomes `A/B`.
    const fs::path below = fs::path(names).relative_path();

    const auto isReserved = [](const fs::path& name) { return name == "." || name == ".."; };
    if (m_folder.empty() || below.empty() || std::any_of(below.begin(), below.end(), isReserved))
        return RegistryKey({});
    return RegistryKey(m_folder / below);
}

bool RegistryKey::exists() const
{
    std::error_code ignored;
    return fs::is_directory(m_folder, ignored);
}

std::vector<std::string> RegistryKey::subKeys() const
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(m_folder, error), end; entry != end; entry.increment(error)) {
        if (entry->is_directory(error))
            names.push_back(entry->path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> RegistryKey::text(std::string_view name) const
{
    const std::optional<Bytes> line = readFile(valueFile(name));
    if (!line)
        return std::nullopt;

    std::string text(line->begin(), line->end());
    // Takes off only the newline that `setText` added, so a text that itself ends in one survives.
    if (text.ends_with('\n'))
        text.pop_back();
    return text;
}

std::optional<std::uint32_t> RegistryKey::number(std::string_view name) const
{
    const std::string digits = text(name).value_or("");
    const char* const end = digits.data() + digits.size();
    std::uint32_t number = 0;
    const auto [parsedTo, error] = std::from_chars(digits.data(), end, number);
    // The whole text must be digits that fit 32 bits: `12x` stops early, 4294967296 overflows, and
    // a missing value arrives here as empty text.
    if (error != std::errc() || parsedTo != end)
        return std::nullopt;
    return number;
}

bool RegistryKey::setText(std::string_view name, std::string_view text) const
{
    const fs::path file = valueFile(name);
    if (file.empty())
        return false;

    Bytes line(text.begin(), text.end());
    line.push_back('\n');
    // Hosts register their editors at every start, and a rewrite waits for the disk. A value that is stored
    // already is left as it is, unless a rewrite would be refused.
    if (readFile(file) == line && access(file.c_str(), W_OK) == 0)
        return true;
    std::error_code error;
    fs::create_directories(m_folder, error);
    return !error && !replaceFile(file, line);
}

bool RegistryKey::setNumber(std::string_view name, std::uint32_t number) const
{
    return setText(name, std::to_string(number));
}

bool RegistryKey::remove() const
{
    // `remove_all` reports no error for a missing folder, so absence has to be caught first.
    if (!exists())
        return false;
    std::error_code error;
    fs::remove_all(m_folder, error);
    return !error;
}

fs::path RegistryKey::valueFile(std::string_view name) const
{
    if (m_folder.empty() || name.find('/') != std::string_view::npos)
        return {};
    return m_folder / std::string(kValuePrefix).append(name);
}

} // namespace platform
