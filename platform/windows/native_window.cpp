/*
 * Carries out window operations as X11 requests. Most operations hand ask a lambda, which receives
 * the connection and the X11 id that the window table has for the handle. Results come back
 * through captured variables that start out as the answer for a missing window, so a lambda that
 * is not run leaves no window, an empty list or a null reply. createWindow enters handles into the
 * table and destroyWindow removes them; what then happens to a window comes back as events.
 */
#include "platform/windows/native_window.h"

#include "platform/windows/window_table.h"
#include "platform/windows/x11_connection.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace platform {
namespace {

/// Makes requests about a window and waits for the server. Does nothing where X11 has no such window.
template <typename Requests>
void ask(HWND window, Requests requests)
{
    askAbout(x11Window(window), requests);
}

HWND desktop()
{
    const X11Connection* x11 = X11Connection::open();
    return x11 ? windowFromX11(x11->screen().root) : kNoWindow;
}

// X11 has no empty windows.
std::uint32_t extent(std::int32_t from, std::int32_t to)
{
    // The server refuses a width or height of 0. From 10 to 10 gives 1, and so does a reversed
    // pair such as 30 to 10.
    return std::max(to - from, 1);
}

void askToBeToldOfClosing(const X11Connection& x11, xcb_window_t id)
{
    // Announces that the window understands the close request, which the dispatcher turns into
    // WM_CLOSE. Without it, window managers commonly cut the client's connection instead.
    const xcb_atom_t protocol = x11.atom("WM_DELETE_WINDOW");
    xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, id, x11.atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                        &protocol);
}

/// A property of one 32-bit number, where the window has it.
std::optional<std::uint32_t> cardinal(const X11Connection& x11, xcb_window_t id, std::string_view name)
{
    // Asks for one 32-bit unit at most. A property that is absent or of another type comes back
    // with an empty value, which the length check below rejects.
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x11.get(), xcb_get_property(x11.get(), false, id, x11.atom(name), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(std::uint32_t))
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

/// Sends the window manager a request about a top-level window, with 32-bit data.
void askWindowManager(const X11Connection& x11, xcb_window_t id, std::string_view type,
                      std::initializer_list<std::uint32_t> data)
{
    // Zeroed first, so data words that the caller leaves out are sent as 0. The message has room
    // for five.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = x11.atom(type);
    std::ranges::copy(data, request.data.data32);
    // The event goes to the root window, where the window manager listens under these masks; the
    // window that is meant stands only in the event itself.
    xcb_send_event(x11.get(), false, x11.screen().root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
}

XcbPtr<xcb_get_window_attributes_reply_t> attributes(HWND window)
{
    XcbPtr<xcb_get_window_attributes_reply_t> reply;
    ask(window, [&](const X11Connection& x11, xcb_window_t id) {
        reply.reset(
            xcb_get_window_attributes_reply(x11.get(), xcb_get_window_attributes(x11.get(), id), nullptr));
    });
    return reply;
}

} // namespace

HWND createWindow(HWND parent, const RECT& place)
{
    const bool topLevel = parent == kNoWindow;
    // Every window reports its size changes and its destruction, which the dispatcher needs for
    // WM_SIZE and for clearing the table. Focus and button events are selected on top-level
    // windows alone; a press in a child that does not select it travels up to them.
    std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (topLevel)
        events |= XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_BUTTON_PRESS;

    HWND window = kNoWindow;
    ask(topLevel ? desktop() : parent, [&](const X11Connection& x11, xcb_window_t parentId) {
        const xcb_window_t id = xcb_generate_id(x11.get());
        // The server reads the values in the order of the mask's bits, lowest first: the
        // background pixel before the event mask.
        const std::array values{x11.screen().black_pixel, events};
        const auto request = xcb_create_window_checked(
            x11.get(), XCB_COPY_FROM_PARENT, id, parentId, static_cast<std::int16_t>(place.left),
            static_cast<std::int16_t>(place.top), extent(place.left, place.right),
            extent(place.top, place.bottom), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values.data());
        // Waits for the server's verdict, since the parent may have gone meanwhile. On an error
        // nothing is entered in the table and the caller gets kNoWindow.
        if (XcbPtr<xcb_generic_error_t>(xcb_request_check(x11.get(), request)))
            return;
        if (topLevel)
            askToBeToldOfClosing(x11, id);
        // The new window is not mapped yet; it stays unseen until showWindow.
        window = enterWindow({.id = id, .parent = parent, .style = topLevel ? 0 : WS_CHILD});
    });
    return window;
}

void destroyWindow(HWND window)
{
    removeWindow(window);
    ask(window, [](const X11Connection& x11, xcb_window_t id) { xcb_destroy_window(x11.get(), id); });
}

void setWindowTitle(HWND window, std::string_view title)
{
    ask(window, [&](const X11Connection& x11, xcb_window_t id) {
        // WM_NAME is the older property, _NET_WM_NAME the one of EWMH; setting both serves window
        // managers that read just one. The length is passed along, so the title needs no
        // terminating zero.
        for (const char* property : {"WM_NAME", "_NET_WM_NAME"}) {
            xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, id, x11.atom(property),
                                x11.atom("UTF8_STRING"), 8, title.size(), title.data());
        }
    });
}

void showWindow(HWND window)
{
    ask(window, [](const X11Connection& x11, xcb_window_t id) { xcb_map_window(x11.get(), id); });
}

void hideWindow(HWND window)
{
    ask(window, [](const X11Connection& x11, xcb_window_t id) { xcb_unmap_window(x11.get(), id); });
}

// After EWMH, with requests that stand for the user's own wish, as a pager's do (source 2): window managers
// may turn down a program's request for itself (source 1), so that it cannot take the focus from the user's
// work. Some activate no window on another desktop, so it is first moved onto this one, unless it is on all.
void activateWindow(HWND window)
{
    ask(window, [](const X11Connection& x11, xcb_window_t id) {
        constexpr std::uint32_t kForTheUser = 2;
        constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
        const xcb_window_t root = x11.screen().root;
        const std::optional<std::uint32_t> here = cardinal(x11, root, "_NET_CURRENT_DESKTOP");
        const std::optional<std::uint32_t> there = cardinal(x11, id, "_NET_WM_DESKTOP");
        // With the current desktop 1 and the window on 3, this sends {1, 2}. Where either property
        // is missing, as without a window manager that keeps desktops, no move is asked for.
        if (here && there && *there != *here && *there != kAllDesktops)
            askWindowManager(x11, id, "_NET_WM_DESKTOP", {*here, kForTheUser});
        // Only a request: the window manager may ignore it, and the caller is not told. Success
        // shows later as a focus event.
        askWindowManager(x11, id, "_NET_ACTIVE_WINDOW", {kForTheUser, XCB_CURRENT_TIME});
    });
}

bool isWindowVisible(HWND window)
{
    const auto reply = attributes(window);
    // Viewable asks for more than mapped: a mapped child of a hidden parent counts as not visible.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void moveWindow(HWND window, const RECT& place)
{
    ask(window, [&](const X11Connection& x11, xcb_window_t id) {
        // In the order of the mask's bits: x, y, width, height. A negative position survives the
        // cast, as the server reads it back as signed: -10 travels as 0xFFFFFFF6.
        const std::array values{static_cast<std::uint32_t>(place.left), static_cast<std::uint32_t>(place.top),
                                extent(place.left, place.right), extent(place.top, place.bottom)};
        xcb_configure_window(x11.get(), id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             values.data());
    });
}

std::vector<HWND> childWindows(HWND window)
{
    std::vector<HWND> children;
    ask(window, [&](const X11Connection& x11, xcb_window_t id) {
        const XcbPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(x11.get(), xcb_query_tree(x11.get(), id), nullptr));
        // The server lists children from the bottom of the stack to the top. Without a reply the
        // list stays empty.
        for (int index = 0; tree && index < tree->children_len; ++index)
            children.push_back(windowFromX11(xcb_query_tree_children(tree.get())[index]));
    });
    return children;
}

void detachWindow(HWND window)
{
    setParentWindow(window, kNoWindow);
    ask(window, [](const X11Connection& x11, xcb_window_t id) {
        // Unmapped first, because reparenting a mapped window maps it again afterwards, and it
        // would pop up on the desktop as a window of its own.
        xcb_unmap_window(x11.get(), id);
        xcb_reparent_window(x11.get(), id, x11.screen().root, 0, 0);
    });
}

void setFocusWindow(HWND window)
{
    ask(window, [](const X11Connection& x11, xcb_window_t id) {
        // Should the window stop being viewable, the focus falls back to its closest viewable
        // ancestor. The server refuses the request with an error if the window is not viewable
        // now.
        xcb_set_input_focus(x11.get(), XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    });
}

HWND focusWindow()
{
    HWND window = kNoWindow;
    // The desktop serves only to reach the connection; the focus is not a property of one window,
    // so the id goes unused.
    ask(desktop(), [&](const X11Connection& x11, xcb_window_t) {
        const XcbPtr<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(x11.get(), xcb_get_input_focus(x11.get()), nullptr));
        // This value is a mode in which the focus follows the pointer, not the id of a window.
        if (reply && reply->focus != XCB_INPUT_FOCUS_POINTER_ROOT)
            window = windowFromX11(reply->focus);
    });
    return window;
}

bool hasWindowManager()
{
    const auto reply = attributes(desktop());
    // The server lets only one client at a time select this mask on the root window, and managing
    // windows depends on it. The reply joins the masks of all clients, so another process's
    // selection shows here.
    return reply && (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

} // namespace platform
