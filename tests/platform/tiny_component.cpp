/*
 * Serves one class from a loadable library: DllGetClassObject answers for kTinyClass alone, with a
 * Factory that makes a new MemoryStream on each call. Registering adds the class before the
 * plugin, unregistering removes the plugin first, and both stop at the first step that fails.
 */
#include "tests/platform/tiny_component.h"

#include "platform/class_factory.h"
#include "platform/class_registry.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"
#include "platform/halyard/plugin_registry.h"
#include "platform/memory_stream.h"
#include "platform/module.h"

namespace {

class Factory final : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown*, const IID& iid, void** out) override
    {
        // The temporary pointer gives up its reference when the statement ends, so the stream
        // outlives it only through the reference that QueryInterface took.
        return makeCom<MemoryStream>()->QueryInterface(iid, out);
    }

    HRESULT LockServer(int) override { return S_OK; }
};

} // namespace

#pragma GCC visibility push(default)
extern "C" {

HRESULT DllGetClassObject(const CLSID& classId, const IID& iid, void** out)
{
    return classId == kTinyClass ? makeCom<Factory>()->QueryInterface(iid, out) : CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT DllRegisterServer()
{
    using namespace platform;
    return toStatus(registerClass(kTinyClass, {"Tiny Editor", moduleFile(thisModule()), "Both"})
                    && registerPlugin({kTinyClass, kEditorPluginType, "Tiny"}));
}

HRESULT DllUnregisterServer()
{
    return toStatus(platform::pluginKey(kTinyClass).remove() && platform::classKey(kTinyClass).remove());
}

} // extern "C"
#pragma GCC visibility pop
