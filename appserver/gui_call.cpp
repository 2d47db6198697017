/*
 * Turns functions into marshalled events and posts them to the dispatcher.
 */
#include "appserver/gui_call.h"

#include "appserver/marshall_dispatcher.h"
#include "appserver/marshall_event.h"

#include <QObject>
#include <QPointer>

bool postToGuiThread(std::function<void()> call)
{
    return CMarshallDispatcher::post(std::make_unique<TMarshallEvent>(std::move(call)));
}

bool postToGuiThread(QObject* context, std::function<void()> call)
{
    return postToGuiThread([guard = QPointer<QObject>(context), call = std::move(call)] {
        // Tested on the GUI thread, where the context lives, so it cannot vanish before the call.
        if (guard)
            call();
    });
}
