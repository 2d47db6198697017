/*
 * Keeps one counted server behind a lock. Instance has the GUI thread provide an application and a
 * dispatcher before it counts the caller, and release undoes this when the last user leaves on the
 * GUI thread.
 */
#include "appserver/app_server.h"

#include "appserver/gui_call.h"
#include "appserver/gui_thread.h"
#include "appserver/marshall_dispatcher.h"
#include "utilities/threading.h"

#include <QApplication>

#include <mutex>
#include <utility>

namespace {

std::mutex serverLock;
CAppServer* currentServer = nullptr;

} // namespace

CAppServer& CAppServer::Instance()
{
    const std::scoped_lock lock(serverLock);
    if (GuiThread::instance().provideApplication())
        CMarshallDispatcher::provide();
    if (!currentServer)
        currentServer = new CAppServer;
    currentServer->use();
    return *currentServer;
}

void CAppServer::release()
{
    const std::scoped_lock lock(serverLock);
    // Off the GUI thread the count still drops, so a server with no users can remain for Instance
    // to take up.
    if (--m_users != 0 || !NS_Utilities::mainThreadRunning())
        return;
    GuiThread::instance().stopApplication();
    delete std::exchange(currentServer, nullptr);
}

QApplication& CAppServer::app() const
{
    return *qApp;
}

QObject* CAppServer::MS()
{
    return CMarshallDispatcher::current();
}

void CAppServer::PrepareForBusyAction()
{
    if (!NS_Utilities::mainThreadRunning() || QApplication::closingDown())
        return;
    // The restore is queued first: if it cannot be, the cursor stays as it is, since nothing would
    // set it back.
    if (postToGuiThread(&QApplication::restoreOverrideCursor))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}
