#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform {

struct XcbFree {
    void operator()(void* block) const { std::free(block); }
};

/// Owns a reply, an event or an error.
template <typename T>
using XcbPtr = std::unique_ptr<T, XcbFree>;

/// Private to the window service: its own connection to the X server, shared by all threads and never closed.
class X11Connection {
public:
    /// Connects on first use. Null without a display.
    static X11Connection* open();

    /// Null until `open` has succeeded.
    static X11Connection* existing();

    xcb_connection_t* get() const { return m_connection; }
    const xcb_screen_t& screen() const { return m_screen; }
    xcb_atom_t atom(std::string_view name) const;

    /// Waits until the server has carried out every request. Ends each use of the connection outside the
    /// dispatcher, which must be woken for the events that were read from the socket meanwhile, unless this
    /// is its own thread.
    void finish() const;

private:
    X11Connection(xcb_connection_t* connection, const xcb_screen_t& screen);

    xcb_connection_t* m_connection;
    const xcb_screen_t& m_screen;
};

/// Makes requests about an X11 window and waits for the server. Does nothing without a display or a window.
template <typename Requests>
void askAbout(xcb_window_t id, Requests requests)
{
    if (const X11Connection* x11 = id != 0 ? X11Connection::open() : nullptr) {
        requests(*x11, id);
        x11->finish();
    }
}

} // namespace platform
