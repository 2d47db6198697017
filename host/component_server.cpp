// The entry points by which a host registers the library and creates its two classes.

#include "host/comp_hx_initialise.h"
#include "host/comp_property_page.h"
#include "host/product.h"
#include "include/class_ids.h"
#include "platform/class_factory.h"
#include "platform/class_registry.h"
#include "platform/halyard/plugin_registry.h"
#include "platform/module.h"

#include <new>

namespace {

// Raised and lowered by `LockServer` through any factory, and read by `DllCanUnloadNow`. It is
// atomic because those calls may come from different threads.
std::atomic<int> lockCount = 0;

// The new object starts with a reference held here. A successful query adds the caller's own, and
// `innerRelease` then gives up the first, so an object that lacks the interface is destroyed
// before returning.
template <class Object, class... Arguments>
HRESULT create(const IID& iid, void** out, Arguments&&... arguments)
{
    auto* const object = new (std::nothrow) Object(std::forward<Arguments>(arguments)...);
    if (!object)
        return E_OUTOFMEMORY;
    const HRESULT status = object->QueryInterface(iid, out);
    object->innerRelease();
    return status;
}

template <class Object>
class ClassFactory final : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** out) override
    {
        setOptional(out, nullptr);
        // Counted before the object exists and then moved into it, so that the library stays in
        // use for as long as the object lives. Without an application nothing is created.
        ServerUse use;
        return use.hasApplication() ? create<Object>(iid, out, std::move(use), outer) : E_FAIL;
    }

    HRESULT LockServer(int lock) override
    {
        lockCount += lock == 1 ? 1 : -1;
        return S_OK;
    }
};

using CompIHxInitialiseFactory = ClassFactory<CompIHxInitialise>;
using CompIPropertyPageFactory = ClassFactory<CompIPropertyPage>;

} // namespace

KV_ENTRY_POINT HRESULT DllGetClassObject(const CLSID& classId, const IID& iid, void** out)
{
    // Cleared first, so that a host asking for an unknown class id finds null along with the
    // error.
    setOptional(out, nullptr);
    if (classId == CLSID_QuillonEditor)
        return create<CompIHxInitialiseFactory>(iid, out);
    if (classId == CLSID_QuillonPropertyPage)
        return create<CompIPropertyPageFactory>(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

KV_ENTRY_POINT HRESULT DllCanUnloadNow()
{
    // One live object or one outstanding lock is enough to keep the library loaded.
    return ServerUse::anyCounted() || lockCount != 0 ? S_FALSE : S_OK;
}

KV_ENTRY_POINT HRESULT DllRegisterServer()
{
    using namespace platform;
    const std::string name = kEditorName;
    const std::filesystem::path library = moduleFile(thisModule());
    // `&&` stops at the first failure, so the plugin entry, by which hosts find the editor, is
    // written only once both classes are registered.
    const bool registered =
        registerClass(CLSID_QuillonEditor, {name + " Editor", library, "Both"})
        && registerClass(CLSID_QuillonPropertyPage, {"Property Page for " + name, library, "Apartment"})
        && registerPlugin({CLSID_QuillonEditor, kEditorPluginType, name});
    return registered ? S_OK : SELFREG_E_CLASS;
}

KV_ENTRY_POINT HRESULT DllUnregisterServer()
{
    using namespace platform;
    // The plugin entry goes first, so that hosts are never pointed at a class that is already
    // removed. If it cannot be removed, the class keys stay too.
    const bool removed = pluginKey(CLSID_QuillonEditor).remove() && classKey(CLSID_QuillonEditor).remove()
                         && classKey(CLSID_QuillonPropertyPage).remove();
    return removed ? S_OK : SELFREG_E_CLASS;
}
