/*
 * Loads a library once, in the constructor, and looks up its entry points by name on each call.
 * One template serves these calls and turns a missing library or function into a status. Creating
 * an object takes two steps: fetch the class factory, then ask it for the instance.
 */
#include "platform/component_library.h"

#include "platform/class_factory.h"
#include "platform/com_ptr.h"

#include <dlfcn.h>

namespace platform {
namespace {

// `Function` must match the real signature of the entry point `name`, because the cast from
// `dlsym` checks nothing.
template <class Function, class... Arguments>
HRESULT callEntryPoint(void* library, const char* name, const Arguments&... arguments)
{
    // On Linux a null handle means `RTLD_DEFAULT`, with which `dlsym` would search the program's
    // own symbols instead of failing.
    if (!library)
        return CO_E_DLLNOTFOUND;
    auto* const function = reinterpret_cast<Function*>(dlsym(library, name));
    return function ? function(arguments...) : CO_E_ERRORINDLL;
}

} // namespace

ComponentLibrary::ComponentLibrary(const std::filesystem::path& file)
{
    std::error_code error;
    // `dlopen` goes through its search path when a name has no slash; an absolute path always has
    // one.
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) {
        m_loadError = error.message();
        return;
    }
    // `RTLD_NOW` makes an unresolved function fail here instead of at its first call. `RTLD_LOCAL`
    // keeps these symbols from resolving references in libraries loaded later.
    m_handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_loadError = dlerror();
}

HRESULT ComponentLibrary::registerServer() const
{
    return callEntryPoint<DllRegisterServerFunction>(m_handle, "DllRegisterServer");
}

HRESULT ComponentLibrary::unregisterServer() const
{
    return callEntryPoint<DllUnregisterServerFunction>(m_handle, "DllUnregisterServer");
}

HRESULT ComponentLibrary::canUnloadNow() const
{
    return callEntryPoint<DllCanUnloadNowFunction>(m_handle, "DllCanUnloadNow");
}

HRESULT ComponentLibrary::getClassObject(const CLSID& classId, const IID& iid, void** out) const
{
    setOptional(out, nullptr);
    return callEntryPoint<DllGetClassObjectFunction>(m_handle, "DllGetClassObject", classId, iid, out);
}

HRESULT ComponentLibrary::createInstance(const CLSID& classId, IUnknown* outer, const IID& iid,
                                         void** out) const
{
    setOptional(out, nullptr);
    // Releases the factory on return, after the instance has been made.
    ComPtr<IClassFactory> factory;
    const HRESULT status = getClassObject(classId, IClassFactory::kId, factory.out());
    return failed(status) ? status : factory->CreateInstance(outer, iid, out);
}

} // namespace platform
