/*
 * Turns a change of one address into `trigger` by two routes: `activate` emits in the calling
 * thread, while a posted `TriggerEvent` is emitted once the event loop delivers it.
 */
#include "memapi/observer_proxy.h"

#include "memapi/process_operation.h"

#include <QCoreApplication>

TObserverProxy::TObserverProxy()
{
    if (const QCoreApplication* application = QCoreApplication::instance())
        moveToThread(application->thread());
}

void TObserverProxy::activate(const unsigned char* data)
{
    emit trigger(data, ProcessOperation::MemoryChanged, 0);
}

bool TObserverProxy::event(QEvent* event)
{
    if (!event)
        return false;
    if (event->type() != TriggerEvent::kType)
        return QObject::event(event);

    const auto* carrier = dynamic_cast<const TriggerEvent*>(event);
    const std::uint16_t value = carrier ? carrier->value : 0;
    // The data points to a local, so a receiver may use it only during the call.
    emit trigger(reinterpret_cast<const Q_UINT8*>(&value), ProcessOperation::MemoryChanged, 0);
    return true;
}
