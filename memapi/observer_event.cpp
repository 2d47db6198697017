#include "memapi/observer_event.h"

#include "appserver/gui_call.h"
#include "include/mem_api_lock.h"
#include "memapi/mem_api_anchor.h"
#include "memapi/mem_proxy_basic.h"
#include "memapi/process_operation.h"

/// One observer event in flight. It counts as pending until it is delivered or thrown away.
class V_Guard {
public:
    explicit V_Guard(const TMemProxyBasic& proxy)
        : m_mailbox(proxy.m_mailbox)
    {
        ++m_mailbox->pending;
    }

    V_Guard(const V_Guard&) = delete;
    V_Guard& operator=(const V_Guard&) = delete;
    ~V_Guard() { settle(); }

    /// [GUI thread] `process` may destroy the proxy and release the memory API.
    void deliver()
    {
        TMemProxyBasic* proxy = m_mailbox->proxy;
        const auto anchor = proxy ? proxy->m_anchor : nullptr;
        if (!anchor)
            return;
        {
            const std::scoped_lock lock(anchor->mutex);
            if (anchor->api)
                proxy->process(nullptr, ProcessOperation::MemoryChanged, 0);
            // Still under the lock: a change after the re-read must find no event pending.
            settle();
        }
        if (IMemAPI* api = anchor->api)
            api->MAPI_serviceFrequentTasks();
    }

private:
    void settle()
    {
        if (const auto mailbox = std::exchange(m_mailbox, nullptr))
            --mailbox->pending;
    }

    std::shared_ptr<TMemProxyBasic::Mailbox> m_mailbox;
};

HRESULT MAPI_postObserverEvent(IMemAPI* api, TMemProxyBasic* proxy)
{
    if (!api || !proxy)
        return S_OK;

    const MemAPILock lock(api);
    if (api->MAPI_closingDown(false) != S_OK && proxy->pendingCount() == 0)
        postToGuiThread([guard = std::make_shared<V_Guard>(*proxy)] { guard->deliver(); });
    return S_OK;
}
