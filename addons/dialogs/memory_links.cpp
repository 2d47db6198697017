#include "addons/dialogs/memory_links.h"

#include "include/mem_api.h"

#include <utility>

MemoryLinks::MemoryLinks(QObject* object)
    : m_object(object)
{}

void MemoryLinks::toMemory(const IMemAPI& api, const char* signal, const char* slot)
{
    m_links.push_back({&api, api.MAPI_qself(), signal, slot, true});
    set(m_links.back(), true);
}

void MemoryLinks::fromMemory(const IMemAPI& api, const char* signal, const char* slot)
{
    m_links.push_back({&api, api.MAPI_qself(), signal, slot, false});
    set(m_links.back(), true);
}

void MemoryLinks::clear()
{
    for (const Link& link : std::exchange(m_links, {}))
        set(link, false);
}

void MemoryLinks::set(const Link& link, bool connected) const
{
    if (!link.memory || !m_object)
        return;
    if (link.outgoing)
        link.api->MAPI_slotSignal(link.slot, m_object, link.signal, connected);
    else
        link.api->MAPI_signalSlot(link.signal, m_object, link.slot, connected);
}
