#include "host/comp_hx_notification_sink.h"

#include "appserver/gui_call.h"
#include "host/comp_hx_initialise.h"
#include "include/mem_api_lock.h"
#include "utilities/threading.h"

CompIHxNotificationSink::CompIHxNotificationSink(CompIHxInitialise& component)
    : ComObject(component.unknown())
    , m_component(component)
{}

HRESULT CompIHxNotificationSink::OnNotify(const tagHxMSG& message)
{
    if (message.id != kHxPortConfigurationChanged) {
        IMemAPI* const memory = m_component.memoryAPI();
        return memory ? memory->MAPI_HxNotify(message) : S_FALSE;
    }
    if (NS_Utilities::mainThreadRunning())
        return rereadPorts() ? S_OK : S_FALSE;
    postToGuiThread([self = ComPtr(this)] { self->rereadPorts(); });
    return S_FALSE;
}

bool CompIHxNotificationSink::rereadPorts()
{
    unsigned index = 0;
    for (; const auto proxy = m_component.portProxy(index); ++index) {
        // A transfer's paced send takes the same lock, so that it never finds the output between the new
        // lists, which stop sending, and the connection that takes it up again. The slow reading comes first.
        TInputOutput::PortLists lists = proxy->readPortLists();
        const MemAPILock lock(m_component.memoryAPI());
        proxy->takePortLists(std::move(lists));
        proxy->setPorts({proxy->portId(TInputOutput::kInput), proxy->portId(TInputOutput::kOutput)},
                        proxy->index());
    }
    return index > 0;
}
