/*
 * Ties each object to one use of the application server and counts those that have an application.
 */
#include "host/server_use.h"

#include "appserver/app_server.h"

#include <QCoreApplication>

#include <atomic>
#include <utility>

namespace {

std::atomic<int> objectCount = 0;

} // namespace

ServerUse::ServerUse()
    : m_server(&CAppServer::Instance())
    , m_hasApplication(CAppServer::MS() != nullptr)
{
    if (m_hasApplication)
        ++objectCount;
}

// The source is left without a server, so its destructor neither releases nor uncounts.
ServerUse::ServerUse(ServerUse&& other) noexcept
    : m_server(std::exchange(other.m_server, nullptr))
    , m_hasApplication(other.m_hasApplication)
{}

ServerUse::~ServerUse()
{
    if (!m_server)
        return;
    // Must come before the release, which may end the application and run its post routines.
    if (m_hasApplication)
        qAddPostRoutine([] { --objectCount; });
    m_server->release();
}

bool ServerUse::anyCounted()
{
    return objectCount != 0;
}
