#pragma once

#include "platform/export.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Names a key of the user's registry, which need not exist. A key holds named values and further keys.
///
/// Keys are folders below `configFolder()` and values are files that are replaced whole, so any thread of any
/// process may call. Names are case-sensitive; with "." or ".." among them, a key cannot exist.
class KVPLATFORM_EXPORT RegistryKey {
public:
    /// The name of a key's own, unnamed value.
    static constexpr std::string_view kDefaultValue{};

    /// The root that describes component classes.
    static RegistryKey classesRoot();

    /// The root of what is installed and of how the system is set up.
    static RegistryKey localMachine();

    /// A key below this one. Slashes and backslashes both separate the names of the path.
    RegistryKey operator/(std::string_view path) const;

    bool exists() const;

    /// The names of the keys directly below, sorted.
    std::vector<std::string> subKeys() const;

    std::optional<std::string> text(std::string_view name) const;

    /// Nothing also for a value that is no number.
    std::optional<std::uint32_t> number(std::string_view name) const;

    /// Both create the key when it is missing.
    [[nodiscard]] bool setText(std::string_view name, std::string_view text) const;
    [[nodiscard]] bool setNumber(std::string_view name, std::uint32_t number) const;

    /// Removes the key with all below it. False also when it did not exist.
    [[nodiscard]] bool remove() const;

private:
    explicit RegistryKey(std::filesystem::path folder);

    std::filesystem::path valueFile(std::string_view name) const;

    std::filesystem::path m_folder; ///< Empty for a key that cannot exist.
};

} // namespace platform
