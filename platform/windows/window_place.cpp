#include "platform/windows/window_place.h"

#include "platform/windows/window_table.h"
#include "platform/windows/x11_connection.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {
namespace {

// Of the window manager's hints, ICCCM 4.1.2.3.
constexpr std::uint32_t kUserPosition = 1;
constexpr std::uint32_t kUserSize = 2;
constexpr std::size_t kSizeHintsLength = 18;

constexpr const char* kMaximizedStates[] = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"};

/// The 32-bit values of a property, empty when it is not set.
std::vector<std::uint32_t> values(const X11Connection& x11, xcb_window_t id, const char* name,
                                  xcb_atom_t type)
{
    constexpr std::uint32_t kLongest = 1024;
    const XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        x11.get(), xcb_get_property(x11.get(), false, id, x11.atom(name), type, 0, kLongest), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {first, first + xcb_get_property_value_length(reply.get()) / sizeof(std::uint32_t)};
}

bool isMaximized(const X11Connection& x11, xcb_window_t id)
{
    const std::vector<std::uint32_t> states = values(x11, id, "_NET_WM_STATE", XCB_ATOM_ATOM);
    return std::ranges::all_of(
        kMaximizedStates, [&](const char* state) { return std::ranges::count(states, x11.atom(state)); });
}

FrameMargins frameOf(const X11Connection& x11, xcb_window_t id)
{
    const std::vector<std::uint32_t> extents = values(x11, id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return {};
    return {static_cast<std::int32_t>(extents[0]), static_cast<std::int32_t>(extents[1]),
            static_cast<std::int32_t>(extents[2]), static_cast<std::int32_t>(extents[3])};
}

} // namespace

WindowPlace windowPlace(HWND window)
{
    WindowPlace place;
    askAbout(x11Window(window), [&](const X11Connection& x11, xcb_window_t id) {
        const XcbPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(x11.get(), xcb_get_geometry(x11.get(), id), nullptr));
        const XcbPtr<xcb_translate_coordinates_reply_t> corner(xcb_translate_coordinates_reply(
            x11.get(), xcb_translate_coordinates(x11.get(), id, x11.screen().root, 0, 0), nullptr));
        if (!geometry || !corner)
            return;
        place.inside = {corner->dst_x, corner->dst_y, corner->dst_x + geometry->width,
                        corner->dst_y + geometry->height};
        place.frame = frameOf(x11, id);
        place.maximized = isMaximized(x11, id);
    });
    return place;
}

// The window manager puts the frame's corner where the window is asked to be.
void placeHiddenWindow(HWND window, const WindowPlace& place)
{
    askAbout(x11Window(window), [&](const X11Connection& x11, xcb_window_t id) {
        const RECT& inside = place.inside;
        const std::int32_t left = inside.left - place.frame.left;
        const std::int32_t top = inside.top - place.frame.top;
        const std::int32_t width = std::max(sizeOf(inside).width, 1);
        const std::int32_t height = std::max(sizeOf(inside).height, 1);

        std::array<std::uint32_t, kSizeHintsLength> hints{};
        hints[0] = kUserPosition | kUserSize;
        hints[1] = static_cast<std::uint32_t>(left);
        hints[2] = static_cast<std::uint32_t>(top);
        hints[3] = static_cast<std::uint32_t>(width);
        hints[4] = static_cast<std::uint32_t>(height);
        xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS,
                            XCB_ATOM_WM_SIZE_HINTS, 32, hints.size(), hints.data());

        const std::array geometry{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                                  static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
        xcb_configure_window(x11.get(), id,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             geometry.data());

        // Read when the window manager takes the window on.
        std::vector<xcb_atom_t> states;
        if (place.maximized) {
            for (const char* state : kMaximizedStates)
                states.push_back(x11.atom(state));
        }
        xcb_change_property(x11.get(), XCB_PROP_MODE_REPLACE, id, x11.atom("_NET_WM_STATE"), XCB_ATOM_ATOM,
                            32, states.size(), states.data());
    });
}

RECT workArea()
{
    RECT area;
    if (const X11Connection* x11 = X11Connection::open()) {
        const xcb_screen_t& screen = x11->screen();
        area = {0, 0, screen.width_in_pixels, screen.height_in_pixels};
        askAbout(screen.root, [&](const X11Connection& connection, xcb_window_t root) {
            // The first desktop's: this host does not follow its window to another one.
            const std::vector<std::uint32_t> free =
                values(connection, root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
            if (free.size() >= 4 && free[2] > 0 && free[3] > 0) {
                const auto left = static_cast<std::int32_t>(free[0]);
                const auto top = static_cast<std::int32_t>(free[1]);
                area = {left, top, left + static_cast<std::int32_t>(free[2]),
                        top + static_cast<std::int32_t>(free[3])};
            }
        });
    }
    return area;
}

} // namespace platform
