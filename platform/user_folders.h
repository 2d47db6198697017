#pragma once

#include "platform/export.h"

#include <filesystem>

namespace platform {

/// [any thread] The maker's folder below the user's `XDG_CONFIG_HOME`, which holds the settings and the
/// registry. It may not exist yet.
KVPLATFORM_EXPORT std::filesystem::path configFolder();

/// [any thread] The maker's folder below the user's `XDG_DATA_HOME` (by default `~/.local/share`), which
/// holds what a user's programs keep between runs that is not a setting. It may not exist yet.
KVPLATFORM_EXPORT std::filesystem::path dataFolder();

} // namespace platform
