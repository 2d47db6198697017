#pragma once

#include "platform/guid.h"
#include "platform/registry_key.h"

// Where a component announces itself to the host as a plug-in. Any thread may call.

namespace platform {

/// The host's code for a plug-in that edits an instrument.
inline constexpr std::uint32_t kEditorPluginType = 0x2A42;

struct PluginRegistration {
    CLSID classId;
    std::uint32_t type = 0;
    std::string name;

    friend bool operator==(const PluginRegistration&, const PluginRegistration&) = default;
};

/// The key that holds a plug-in's registration; removing it unregisters the plug-in.
KVPLATFORM_EXPORT RegistryKey pluginKey(const CLSID& classId);

/// After a failure, what was written stays.
[[nodiscard]] KVPLATFORM_EXPORT bool registerPlugin(const PluginRegistration& plugin);

/// In the order of their class ids. Incomplete entries are left out.
KVPLATFORM_EXPORT std::vector<PluginRegistration> registeredPlugins();

} // namespace platform
