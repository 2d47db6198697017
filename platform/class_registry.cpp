/*
 * Maps a class id to the library that serves it, through registry keys below the classes root.
 * Registering puts the display name on the class's key, and the library path and threading model
 * on a subkey; finding reads the same values back. Creating an object repeats the lookup on each
 * call, then passes the request to the library.
 */
#include "platform/class_registry.h"

#include "platform/component_library.h"

namespace platform {
namespace {

constexpr std::string_view kServerKey = "InprocServer32";
constexpr std::string_view kThreadingModel = "ThreadingModel";

} // namespace

RegistryKey classKey(const CLSID& classId)
{
    return RegistryKey::classesRoot() / "CLSID" / toString(classId);
}

bool registerClass(const CLSID& classId, const ClassRegistration& registration)
{
    const RegistryKey key = classKey(classId);
    const RegistryKey server = key / kServerKey;
    // Stops at the first write that fails.
    return key.setText(RegistryKey::kDefaultValue, registration.displayName)
           && server.setText(RegistryKey::kDefaultValue, registration.library.native())
           && server.setText(kThreadingModel, registration.threadingModel);
}

std::optional<ClassRegistration> findClass(const CLSID& classId)
{
    const RegistryKey key = classKey(classId);
    const RegistryKey server = key / kServerKey;
    const std::filesystem::path library = server.text(RegistryKey::kDefaultValue).value_or("");
    // A missing path reads as empty, which is not absolute, so an unregistered class and a
    // relative path both end here. A missing name or model is tolerated as empty text.
    if (!library.is_absolute())
        return std::nullopt;
    return ClassRegistration{.displayName = key.text(RegistryKey::kDefaultValue).value_or(""),
                             .library = library,
                             .threadingModel = server.text(kThreadingModel).value_or("")};
}

HRESULT createInstance(const CLSID& classId, IUnknown* outer, const IID& iid, void** out)
{
    // Done before the lookup, so that the caller gets null for an unregistered class too.
    setOptional(out, nullptr);
    const std::optional<ClassRegistration> registration = findClass(classId);
    if (!registration)
        return REGDB_E_CLASSNOTREG;
    return ComponentLibrary(registration->library).createInstance(classId, outer, iid, out);
}

} // namespace platform
