/*
 * Drives and inspects an X display from outside the program under test, through xcb and the tools
 * xdotool and openbox. Screen looks windows up by title, walking the tree from the root, and then
 * reads their area or sends requests about them. Its requests without a reply end in carryOut,
 * which waits for the server. The two window manager classes compete for the same role on the root
 * window, so a test can have one of them at a time.
 */
#include "tests/support/desktop.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>

namespace test {
namespace {

/// Null when the window has gone meanwhile.
template <class Reply, class Cookie>
auto await(Reply* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* connection,
           Cookie cookie)
{
    // At most one of reply and error is set. Both come from malloc, and free accepts null, so both
    // are released however the request ended.
    xcb_generic_error_t* error = nullptr;
    std::shared_ptr<Reply> answer(reply(connection, cookie, &error), std::free);
    std::free(error);
    return answer;
}

std::string titleOf(xcb_connection_t* x, xcb_window_t window)
{
    // The property's length is counted in 32-bit units: 64 of them are 256 bytes. A longer title
    // is cut there and no longer equals the full one.
    constexpr int kLongestInWords = 64;
    const auto name =
        await(xcb_get_property_reply, x,
              xcb_get_property(x, false, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, kLongestInWords));
    if (!name)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(name.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(name.get()))};
}

} // namespace

void xdotool(const std::string& arguments)
{
    // The shell splits the arguments, so a caller has to quote as for a command line. With exec
    // the tool takes the shell's place and the status is its own. An empty result, after a
    // timeout, also differs from 0 and throws.
    if (ChildProcess({"sh", "-c", "exec xdotool " + arguments}).waitForExit() != 0)
        throw std::runtime_error("failed: xdotool " + arguments);
}

WindowManager::WindowManager()
    : m_process({"sh", "-c", "exec openbox --sm-disable --startup 'echo managing' 2>/dev/null"})
{
    // Its own remarks come first.
    while (const auto line = m_process.readLine()) {
        // The startup command inherits openbox's standard output, so its echo arrives through the
        // same pipe.
        if (line == "managing")
            return;
    }
    throw std::runtime_error("openbox did not start");
}

WindowManager::~WindowManager()
{
    // The member's destructor runs next and then needs only to collect a process that is already
    // dying, without waiting for a polite exit.
    m_process.signal(SIGKILL);
}

DeafWindowManager::DeafWindowManager()
    : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
{
    xcb_connection_t* const x = m_connection.get();
    if (xcb_connection_has_error(x))
        throw std::runtime_error("no display");
    // With this mask on the root, the server turns other clients' requests to map a top-level
    // window into events for this connection and does not carry them out.
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Only one client at a time may redirect the requests of others.
    if (const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error{
            xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &redirect)),
            std::free})
        throw std::runtime_error("another window manager runs");
}

bool DeafWindowManager::awaitMapRequest(const std::string& title) const
{
    // The top bit marks an event sent by another client. Without the mask, a map request, 20,
    // would arrive as 148 in that case and not be recognised.
    constexpr std::uint8_t kKindOfEvent = 0x7F;
    xcb_connection_t* const x = m_connection.get();
    return waitUntil([&] {
        // Events that do not match are taken off the queue and dropped. Those behind a match stay
        // for the next call.
        while (const std::shared_ptr<xcb_generic_event_t> event{xcb_poll_for_event(x), std::free}) {
            if ((event->response_type & kKindOfEvent) == XCB_MAP_REQUEST
                && titleOf(x, reinterpret_cast<const xcb_map_request_event_t&>(*event).window) == title)
                return true;
        }
        return false;
    });
}

Screen::Screen()
    : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
{
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(m_connection.get()))
        throw std::runtime_error("no display");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
}

std::optional<QRect> Screen::window(const std::string& title) const
{
    const auto found = find(title, m_root);
    return found ? areaOf(*found) : std::nullopt;
}

std::string Screen::focusedTitle() const
{
    xcb_connection_t* const x = m_connection.get();
    // The focus often lies on an inner window without a title, so the search climbs through the
    // parents. It ends above the root, whose parent is 0: the query for that fails and gives null.
    // The same happens at once when no window has the focus.
    Id window = await(xcb_get_input_focus_reply, x, xcb_get_input_focus(x))->focus;
    while (const auto tree = await(xcb_query_tree_reply, x, xcb_query_tree(x, window))) {
        if (std::string title = titleOf(window); !title.empty())
            return title;
        window = tree->parent;
    }
    return {};
}

std::optional<QRect> Screen::popup() const
{
    // Menus bypass the window manager and get no frame, so they are direct children of the root.
    const std::vector<Id> popups = visibleChildren(m_root, true);
    return popups.empty() ? std::nullopt : areaOf(popups.front());
}

Bytes Screen::picture(const QRect& area) const
{
    xcb_connection_t* const x = m_connection.get();
    // The area must lie wholly on the screen, or the server answers with an error. Planes outside
    // the mask come back as zero, so an unused top byte cannot make two pictures differ.
    const auto image =
        await(xcb_get_image_reply, x,
              xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<std::int16_t>(area.x()),
                            static_cast<std::int16_t>(area.y()), area.width(), area.height(), 0xFFFFFF));
    if (!image)
        throw std::runtime_error("the area is not on the screen");
    const std::uint8_t* const pixels = xcb_get_image_data(image.get());
    return {pixels, pixels + xcb_get_image_data_length(image.get())};
}

void Screen::moveWindow(const std::string& title, QPoint place) const
{
    // The server reads the values in the order of the mask's bits, the lowest first: x before y.
    const std::array<int, 2> values{place.x(), place.y()};
    // Throws std::bad_optional_access when no visible window has the title. A window manager may
    // receive this request in place of the server, so the window need not have moved when the call
    // returns.
    xcb_configure_window(m_connection.get(), find(title, m_root).value(),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values.data());
    carryOut();
}

void Screen::resizeWindow(const std::string& title, QSize size) const
{
    const std::array<int, 2> values{size.width(), size.height()};
    xcb_configure_window(m_connection.get(), find(title, m_root).value(),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
    carryOut();
}

void Screen::closeWindow(const std::string& title) const
{
    xcb_connection_t* const x = m_connection.get();
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = find(title, m_root).value();
    request.type = atom("WM_PROTOCOLS");
    request.data.data32[0] = atom("WM_DELETE_WINDOW");
    request.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(x, false, request.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&request));
    carryOut();
}

// As a pager does, after EWMH's _NET_WM_STATE.
void Screen::toggleMaximized(const std::string& title) const
{
    constexpr std::uint32_t kToggle = 2;
    constexpr std::uint32_t kFromAUser = 2;
    // One message can name two states, so height and width change together.
    askWindowManager(
        title, "_NET_WM_STATE",
        {kToggle, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kFromAUser});
}

// After ICCCM 4.1.4.
void Screen::iconify(const std::string& title) const
{
    constexpr std::uint32_t kIconicState = 3;
    // The remaining four words are zero.
    askWindowManager(title, "WM_CHANGE_STATE", {kIconicState});
}

// After EWMH's _NET_WM_DESKTOP.
void Screen::sendToDesktop(const std::string& title, std::uint32_t desktop) const
{
    constexpr std::uint32_t kFromAPager = 2;
    askWindowManager(title, "_NET_WM_DESKTOP", {desktop, kFromAPager});
}

void Screen::unmapWindow(const std::string& title) const
{
    // An unmapped window is no longer viewable, so find passes over it from now on.
    xcb_unmap_window(m_connection.get(), find(title, m_root).value());
    carryOut();
}

void Screen::askWindowManager(const std::string& title, std::string_view type,
                              const std::array<std::uint32_t, 5>& data) const
{
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = find(title, m_root).value();
    request.type = atom(type);
    std::ranges::copy(data, request.data.data32);
    // The event goes to the root, where the window manager listens with these masks; the window
    // meant is named inside it. closeWindow, by contrast, sends to the window itself.
    xcb_send_event(m_connection.get(), false, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    carryOut();
}

Screen::Id Screen::atom(std::string_view name) const
{
    xcb_connection_t* const x = m_connection.get();
    // The argument false makes the server create a name that it does not know yet. The length is
    // passed along, so the view needs no terminating zero.
    return await(xcb_intern_atom_reply, x,
                 xcb_intern_atom(x, false, static_cast<std::uint16_t>(name.size()), name.data()))
        ->atom;
}

void Screen::carryOut() const
{
    xcb_connection_t* const x = m_connection.get();
    // The server handles one connection's requests in order, so the reply to this one shows that
    // the earlier ones are done. The focus itself is of no interest.
    await(xcb_get_input_focus_reply, x, xcb_get_input_focus(x));
}

std::optional<Screen::Id> Screen::find(const std::string& title, Id parent) const
{
    // Depth first and from the top down: of two windows with the same title in one parent, the
    // upper one wins. The descent is needed because a window manager puts windows inside frames of
    // its own.
    for (const Id child : visibleChildren(parent)) {
        if (titleOf(child) == title)
            return child;
        if (const auto below = find(title, child))
            return below;
    }
    return std::nullopt;
}

// The uppermost comes first.
std::vector<Screen::Id> Screen::visibleChildren(Id parent, bool popupsOnly) const
{
    xcb_connection_t* const x = m_connection.get();
    const auto tree = await(xcb_query_tree_reply, x, xcb_query_tree(x, parent));
    if (!tree)
        return {};

    std::vector<Id> visible;
    // The server lists children from the bottom up, and inserting at the front turns that round:
    // A, B, C becomes C, B, A.
    for (const Id child : std::span(xcb_query_tree_children(tree.get()), tree->children_len)) {
        // A child may vanish between the two queries; its state is then null and it is left out.
        const auto state = await(xcb_get_window_attributes_reply, x, xcb_get_window_attributes(x, child));
        if (state && state->map_state == XCB_MAP_STATE_VIEWABLE
            && (!popupsOnly || (state->override_redirect && state->save_under)))
            visible.insert(visible.begin(), child);
    }
    return visible;
}

std::string Screen::titleOf(Id window) const
{
    return test::titleOf(m_connection.get(), window);
}

std::optional<QRect> Screen::areaOf(Id window) const
{
    xcb_connection_t* const x = m_connection.get();
    const auto size = await(xcb_get_geometry_reply, x, xcb_get_geometry(x, window));
    // The geometry's own position is relative to the parent, which may be a frame. Translating the
    // window's corner gives the place on the screen: at (1, 20) in a borderless frame at (100, 50)
    // it is (101, 70).
    const auto place =
        await(xcb_translate_coordinates_reply, x, xcb_translate_coordinates(x, window, m_root, 0, 0));
    if (!size || !place)
        return std::nullopt;
    return QRect(place->dst_x, place->dst_y, size->width, size->height);
}

} // namespace test
