#pragma once

#include "platform/export.h"

#include <filesystem>

namespace platform {

/// [any thread] The maker's folder below the user's `XDG_CONFIG_HOME`, which holds the settings and the
/// registry. It may not exist yet.
KVPLATFORM_EXPORT std::filesystem::path configFolder();

} // namespace platform
