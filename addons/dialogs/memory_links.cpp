#include "addons/dialogs/memory_links.h"

#include "include/mem_api_lock.h"

MemoryLinks::MemoryLinks(QObject* object)
    : m_object(object)
{}

void MemoryLinks::toMemory(const IMemAPI& api, const char* signal, const char* slot)
{
    remember(api);
    api.MAPI_slotSignal(slot, m_object, signal, true);
}

void MemoryLinks::fromMemory(const IMemAPI& api, const char* signal, const char* slot)
{
    remember(api);
    api.MAPI_signalSlot(signal, m_object, slot, true);
}

void MemoryLinks::clear()
{
    QObject* const memory = std::exchange(m_memory, nullptr);
    if (!memory || !m_object)
        return;
    // Other threads emit under this lock. Signatures are of no use here: a half-destroyed object has lost
    // them.
    const MemAPILock lock(m_api);
    memory->disconnect(m_object);
    m_object->disconnect(memory);
}

void MemoryLinks::remember(const IMemAPI& api)
{
    m_api = &api;
    m_memory = api.MAPI_qself();
}
