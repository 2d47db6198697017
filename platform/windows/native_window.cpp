#include "platform/windows/native_window.h"

#include "platform/windows/window_table.h"
#include "platform/windows/x11_connection.h"

#include <algorithm>
#include <array>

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
    return std::max(to - from, 1);
}

void askToBeToldOfClosing(const X11Connection& x11, xcb_window_t id)
{
    const xcb_atom_t protocol = x11.atom("WM_DELETE_WINDOW");
    xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, id, x11.atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1,
                        &protocol);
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
    std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (topLevel)
        events |= XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_BUTTON_PRESS;

    HWND window = kNoWindow;
    ask(topLevel ? desktop() : parent, [&](const X11Connection& x11, xcb_window_t parentId) {
        const xcb_window_t id = xcb_generate_id(x11.get());
        const std::array values{x11.screen().black_pixel, events};
        const auto request = xcb_create_window_checked(
            x11.get(), XCB_COPY_FROM_PARENT, id, parentId, static_cast<std::int16_t>(place.left),
            static_cast<std::int16_t>(place.top), extent(place.left, place.right),
            extent(place.top, place.bottom), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values.data());
        if (XcbPtr<xcb_generic_error_t>(xcb_request_check(x11.get(), request)))
            return;
        if (topLevel)
            askToBeToldOfClosing(x11, id);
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

bool isWindowVisible(HWND window)
{
    const auto reply = attributes(window);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void moveWindow(HWND window, const RECT& place)
{
    ask(window, [&](const X11Connection& x11, xcb_window_t id) {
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
        for (int index = 0; tree && index < tree->children_len; ++index)
            children.push_back(windowFromX11(xcb_query_tree_children(tree.get())[index]));
    });
    return children;
}

void detachWindow(HWND window)
{
    setParentWindow(window, kNoWindow);
    ask(window, [](const X11Connection& x11, xcb_window_t id) {
        xcb_unmap_window(x11.get(), id);
        xcb_reparent_window(x11.get(), id, x11.screen().root, 0, 0);
    });
}

void setFocusWindow(HWND window)
{
    ask(window, [](const X11Connection& x11, xcb_window_t id) {
        xcb_set_input_focus(x11.get(), XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    });
}

HWND focusWindow()
{
    HWND window = kNoWindow;
    ask(desktop(), [&](const X11Connection& x11, xcb_window_t) {
        const XcbPtr<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(x11.get(), xcb_get_input_focus(x11.get()), nullptr));
        if (reply && reply->focus != XCB_INPUT_FOCUS_POINTER_ROOT)
            window = windowFromX11(reply->focus);
    });
    return window;
}

bool hasWindowManager()
{
    const auto reply = attributes(desktop());
    return reply && (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
}

} // namespace platform
