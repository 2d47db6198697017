#include "platform/windows/x11_connection.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"

#include <mutex>

namespace platform {
namespace {

std::mutex connectionMutex;
X11Connection* theConnection = nullptr;

} // namespace

X11Connection::X11Connection(xcb_connection_t* connection, const xcb_screen_t& screen)
    : m_connection(connection)
    , m_screen(screen)
{}

X11Connection* X11Connection::open()
{
    const std::scoped_lock lock(connectionMutex);
    if (theConnection)
        return theConnection;

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screenNumber > 0; --screenNumber)
        xcb_screen_next(&screens);
    theConnection = new X11Connection(connection, *screens.data);
    return theConnection;
}

X11Connection* X11Connection::existing()
{
    const std::scoped_lock lock(connectionMutex);
    return theConnection;
}

xcb_atom_t X11Connection::atom(std::string_view name) const
{
    const auto request = xcb_intern_atom(m_connection, false, name.size(), name.data());
    const XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, request, nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void X11Connection::finish() const
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // The dispatcher's own thread delivers them before it waits again; a wake would end that wait at once,
    // and a loop that asks the server between waits would never wait at all.
    if (!isDispatchingThread())
        wakeDispatcher();
}

} // namespace platform
