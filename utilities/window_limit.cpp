/*
 * Counts the windows on the X server and turns a new widget down when there are too many. The
 * count adds up the window trees below the root of each screen. Without X11 it is 0, so the widget
 * passes.
 */
#include "utilities/window_limit.h"

#include "utilities/message_box.h"
#include "utilities/threading.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <queue>
#include <span>

namespace NS_Utilities {
namespace {

/// Requests go out ahead of the replies, so the walk does not wait for the server at each window.
int countDescendants(xcb_connection_t* connection, xcb_window_t root)
{
    int count = 0;
    std::queue<xcb_query_tree_cookie_t> asked;
    // Each turn takes the oldest reply and sends requests for the children it lists, until none is
    // outstanding. The root itself is not counted: a root with 2 children, one of which has 3 of
    // its own, gives 2 + 3 = 5.
    for (asked.push(xcb_query_tree(connection, root)); !asked.empty(); asked.pop()) {
        xcb_generic_error_t* error = nullptr;
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, asked.front(), &error), &std::free);
        std::free(error);
        // A window can vanish between its parent's reply and its own. It stays counted as a child,
        // but adds nothing further.
        if (!tree)
            continue;

        count += tree->children_len;
        for (const xcb_window_t child : std::span(xcb_query_tree_children(tree.get()), tree->children_len))
            asked.push(xcb_query_tree(connection, child));
    }
    return count;
}

int countDesktopWindows()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return 0;

    int count = 0;
    xcb_connection_t* connection = x11->connection();
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem > 0;
         xcb_screen_next(&screen))
        count += countDescendants(connection, screen.data->root);
    return count;
}

} // namespace

QWidget* checkForSystemLimit(QWidget* widget, const char* caption, bool silent)
{
    // A count of exactly 5500 still passes; 5501 does not.
    if (!mainThreadRunning() || countDesktopWindows() <= kDesktopWindowLimit)
        return widget;

    delete widget;
    if (!silent) {
        showMessage(QMessageBox::Warning, nullptr, QString::fromLatin1(caption),
                    QObject::tr("No more editor windows can be opened at this time.\n\n"
                                "Please try closing other windows, and try again."));
    }
    return nullptr;
}

} // namespace NS_Utilities
