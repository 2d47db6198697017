/*
 * Tries a connection to the X server and closes it at once; even a failed one must be disconnected
 * to free it.
 */
#include "platform/display.h"

#include <xcb/xcb.h>

namespace platform {

bool displayAvailable()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

} // namespace platform
