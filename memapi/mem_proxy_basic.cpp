/*
 * Links a proxy to its memory API's shared anchor, and to a mailbox that tells posted events when
 * it is gone.
 */
#include "memapi/mem_proxy_basic.h"

#include "memapi/mem_api_anchor.h"
#include "memapi/std_mem_api.h"

TMemProxyBasic::TMemProxyBasic()
{
    m_mailbox->proxy = this;
}

TMemProxyBasic::~TMemProxyBasic()
{
    m_mailbox->proxy = nullptr;
}

IMemAPI* TMemProxyBasic::memAPI() const
{
    return m_anchor ? m_anchor->api.load() : nullptr;
}

void TMemProxyBasic::setMemAPI(IMemAPI* api)
{
    // Throws `std::bad_cast` for an API of another class.
    auto anchor = api ? dynamic_cast<StdIMemAPI&>(*api).anchor() : nullptr;
    if (anchor != m_anchor)
        m_anchor = std::move(anchor);
}
