/*
 * Connects a sink to a host's connection point and disconnects it on destruction.
 */
#include "host/host_subscription.h"

#include "platform/halyard/notifications.h"

HostSubscription::HostSubscription(IUnknown* host, IUnknown* sink)
{
    const auto container = queryInterface<IConnectionPointContainer>(host);
    IConnectionPoint* point = nullptr;
    if (!container || failed(container->FindConnectionPoint(IHxNotificationSink::kId, &point)) || !point)
        return;
    // The point arrives with a reference already counted, so it is adopted without adding one.
    m_point = ComPtr<IConnectionPoint>::adopt(point);
    // Without a valid cookie the destructor must not call `Unadvise`.
    if (failed(m_point->Advise(sink, &m_cookie)))
        m_point.reset();
}

HostSubscription::~HostSubscription()
{
    if (m_point)
        m_point->Unadvise(m_cookie);
}
