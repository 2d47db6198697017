/*
 * Keeps one registry subkey per plug-in, named by its class id, with the type and name as values.
 * Listing walks these subkeys and takes only entries whose three parts can all be read.
 */
#include "platform/halyard/plugin_registry.h"

namespace platform {
namespace {

constexpr std::string_view kTypeValue = "LODRIN_KEY_TYPE";
constexpr std::string_view kNameValue = "LODRIN_KEY_PLUGIN_NAME";

RegistryKey pluginsKey()
{
    return RegistryKey::localMachine() / "Software/Vantor/Lodrin/Plugins";
}

} // namespace

RegistryKey pluginKey(const CLSID& classId)
{
    return pluginsKey() / toString(classId);
}

bool registerPlugin(const PluginRegistration& plugin)
{
    const RegistryKey key = pluginKey(plugin.classId);
    // The type goes first; if the name of a new plug-in then fails, the listing skips the entry.
    return key.setNumber(kTypeValue, plugin.type) && key.setText(kNameValue, plugin.name);
}

std::vector<PluginRegistration> registeredPlugins()
{
    std::vector<PluginRegistration> plugins;
    for (const std::string& idText : pluginsKey().subKeys()) {
        const RegistryKey key = pluginsKey() / idText;
        // Null unless the subkey is spelled exactly as `toString` writes ids, so a lower-case one
        // is left out.
        const std::optional<CLSID> classId = parseGuid(idText);
        const std::optional<std::uint32_t> type = key.number(kTypeValue);
        const std::optional<std::string> name = key.text(kNameValue);
        if (classId && type && name)
            plugins.push_back({*classId, *type, *name});
    }
    return plugins;
}

} // namespace platform
