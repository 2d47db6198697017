#pragma once

#include "platform/com_ptr.h"
#include "platform/connection_point.h"

/// Has the host send its notifications to a sink, for as long as this object lives. Does nothing for a host
/// that offers none.
class HostSubscription {
public:
    HostSubscription(IUnknown* host, IUnknown* sink);
    HostSubscription(const HostSubscription&) = delete;
    HostSubscription& operator=(const HostSubscription&) = delete;
    ~HostSubscription();

private:
    ComPtr<IConnectionPoint> m_point;
    std::uint32_t m_cookie = 0;
};
