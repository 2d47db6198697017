#pragma once

#include "platform/guid.h"
#include "platform/registry_key.h"
#include "platform/status.h"

class IUnknown;

// Which library serves which component class. Any thread may call.

namespace platform {

struct ClassRegistration {
    std::string displayName;
    std::filesystem::path library; ///< Absolute.
    std::string threadingModel;

    friend bool operator==(const ClassRegistration&, const ClassRegistration&) = default;
};

/// The key that holds a class's registration; removing it unregisters the class.
KVPLATFORM_EXPORT RegistryKey classKey(const CLSID& classId);

/// After a failure, what was written stays.
[[nodiscard]] KVPLATFORM_EXPORT bool registerClass(const CLSID& classId,
                                                   const ClassRegistration& registration);

KVPLATFORM_EXPORT std::optional<ClassRegistration> findClass(const CLSID& classId);

/// `ComponentLibrary::createInstance` on the class's registered library, or `REGDB_E_CLASSNOTREG`.
KVPLATFORM_EXPORT HRESULT createInstance(const CLSID& classId, IUnknown* outer, const IID& iid, void** out);

} // namespace platform
