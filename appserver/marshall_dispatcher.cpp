/*
 * Owns the one object that receives marshalled calls and runs them on the application's thread.
 * provide creates it once per application, post queues events to it, and a Qt post routine
 * destroys it when the application ends.
 */
#include "appserver/marshall_dispatcher.h"

#include "appserver/marshall_event.h"
#include "utilities/event_hand_over.h"
#include "utilities/threading.h"

#include <QCoreApplication>

#include <mutex>
#include <utility>

namespace {

std::mutex dispatcherLock;
CMarshallDispatcher* s_marshallDispatcher = nullptr;

} // namespace

void CMarshallDispatcher::provide()
{
    const std::scoped_lock lock(dispatcherLock);
    if (s_marshallDispatcher)
        return;
    s_marshallDispatcher = new CMarshallDispatcher;
    publishEvents();
    // Events are delivered on the thread an object belongs to, which at first is the one that
    // created it.
    if (!NS_Utilities::mainThreadRunning())
        s_marshallDispatcher->moveToThread(QCoreApplication::instance()->thread());
    qAddPostRoutine(destroy);
}

QObject* CMarshallDispatcher::current()
{
    const std::scoped_lock lock(dispatcherLock);
    return s_marshallDispatcher;
}

bool CMarshallDispatcher::post(std::unique_ptr<TMarshallEvent> call)
{
    const std::scoped_lock lock(dispatcherLock);
    if (!s_marshallDispatcher)
        return false;
    // Posting under the lock keeps destroy from deleting the receiver in between. Qt owns the
    // event from here.
    QCoreApplication::postEvent(s_marshallDispatcher, call.release());
    return true;
}

bool CMarshallDispatcher::event(QEvent* event)
{
    acquireEvents();
    if (!TMarshallEvent::isMarshalled(*event))
        return QObject::event(event);
    static_cast<TMarshallEvent*>(event)->process();
    return true;
}

void CMarshallDispatcher::destroy()
{
    std::unique_lock lock(dispatcherLock);
    // With the pointer cleared, later posts return false. The object itself dies when this
    // function ends, after the lock is free.
    const std::unique_ptr<CMarshallDispatcher> dispatcher(std::exchange(s_marshallDispatcher, nullptr));
    // Undelivered calls go with it, and what they own may post again.
    lock.unlock();
    acquireEvents();
}
