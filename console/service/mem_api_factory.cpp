/*
 * Hands out one shared factory, made on the first request and deleted with its last reference,
 * that creates a new memory API for each matching query. A request after the deletion makes a
 * fresh factory.
 */
#include "console/service/mem_api_factory.h"

#include "console/service/kestra_mem_api.h"

namespace {

/// One lock guards the count and the instance, so that nobody is handed a factory that is about to go.
class KestraMemAPIFactory final : public IUnknown {
public:
    static IUnknown* acquire()
    {
        const std::scoped_lock locked(s_mutex);
        if (!s_instance)
            s_instance = new KestraMemAPIFactory;
        // Counted under the same lock as the lookup, so a release on another thread cannot delete
        // the factory in between.
        ++s_instance->m_references;
        return s_instance;
    }

    HRESULT QueryInterface(const IID& iid, void** out) override
    {
        if (!out)
            return E_NOINTERFACE;
        *out = nullptr;
        if (iid != IMemAPI::kId)
            return E_NOINTERFACE;
        // The user has been told why.
        ComPtr<KestraIMemAPI> memory = KestraIMemAPI::create();
        // On failure the `ComPtr` drops the new object; on success `detach` passes its reference
        // to the caller.
        if (!memory->memory().isLoaded())
            return E_FAIL;
        *out = static_cast<IMemAPI*>(memory.detach());
        return S_OK;
    }

    std::uint32_t AddRef() override
    {
        const std::scoped_lock locked(s_mutex);
        return ++m_references;
    }

    std::uint32_t Release() override
    {
        const std::scoped_lock locked(s_mutex);
        const std::uint32_t remaining = --m_references;
        // The mutex is static and the count was copied to a local, so nothing below touches the
        // deleted object. Clearing the pointer lets the next `acquire` make another.
        if (remaining == 0)
            delete std::exchange(s_instance, nullptr);
        return remaining;
    }

private:
    static inline std::mutex s_mutex;
    static inline KestraMemAPIFactory* s_instance = nullptr;

    std::uint32_t m_references = 0;
};

} // namespace

IUnknown* MemAPI_Factory()
{
    return KestraMemAPIFactory::acquire();
}
