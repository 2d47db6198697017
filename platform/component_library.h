#pragma once

#include "platform/export.h"
#include "platform/guid.h"
#include "platform/status.h"

#include <filesystem>
#include <string>

class IUnknown;

namespace platform {

/// A component library as its host calls it. The library stays loaded until the process ends, so its objects
/// may outlive this handle. Any thread may call.
///
/// A call answers `CO_E_DLLNOTFOUND` when the library is not loaded and `CO_E_ERRORINDLL` when it lacks the
/// entry point.
class KVPLATFORM_EXPORT ComponentLibrary {
public:
    /// Loads exactly this file; no search path is used.
    explicit ComponentLibrary(const std::filesystem::path& file);

    bool isLoaded() const { return m_handle != nullptr; }

    /// Why it is not loaded, in the loader's words.
    const std::string& loadError() const { return m_loadError; }

    HRESULT registerServer() const;
    HRESULT unregisterServer() const;
    HRESULT canUnloadNow() const;

    /// The caller owns the reference in `out`, which is null after a failure.
    HRESULT getClassObject(const CLSID& classId, const IID& iid, void** out) const;
    HRESULT createInstance(const CLSID& classId, IUnknown* outer, const IID& iid, void** out) const;

private:
    void* m_handle = nullptr;
    std::string m_loadError;
};

} // namespace platform
