#pragma once

// What the window service asks of the X server. A function may be called on any thread; it waits until the
// server has done the work, and for no other thread. Without a display, or for a window that X11 does not
// know, it changes only the table.

#include "platform/export.h"
#include "platform/window_types.h"

#include <string_view>
#include <vector>

namespace platform {

/// Makes a hidden X11 window and enters it in the table; `dispatchMessages` turns its events into messages.
/// With no parent it is a top-level window. Returns no window without a display.
KVPLATFORM_EXPORT HWND createWindow(HWND parent, const RECT& place);

/// Destroys the window with every window below it, and removes them from the table.
KVPLATFORM_EXPORT void destroyWindow(HWND window);

/// The title is UTF-8.
KVPLATFORM_EXPORT void setWindowTitle(HWND window, std::string_view title);

KVPLATFORM_EXPORT void showWindow(HWND window);
KVPLATFORM_EXPORT void hideWindow(HWND window);

/// Asks the window manager to bring the top-level window onto this desktop and give it the focus, as a pager
/// does for its user, which gives back an iconified window too where the window manager does so. Nothing
/// happens without one.
KVPLATFORM_EXPORT void activateWindow(HWND window);

/// Whether the window and all its ancestors are mapped.
KVPLATFORM_EXPORT bool isWindowVisible(HWND window);

/// `place` is relative to the parent.
KVPLATFORM_EXPORT void moveWindow(HWND window, const RECT& place);

/// The X11 windows directly inside the window, the lowest first, whether the table knows them or not.
KVPLATFORM_EXPORT std::vector<HWND> childWindows(HWND window);

/// Hides the window and makes it a child of the desktop, so that it survives its former parent.
KVPLATFORM_EXPORT void detachWindow(HWND window);

/// Gives a visible window the keyboard focus.
KVPLATFORM_EXPORT void setFocusWindow(HWND window);

/// The X11 window that has the keyboard focus, whether the table knows it or not.
KVPLATFORM_EXPORT HWND focusWindow();

/// Whether a window manager runs, which passes the focus on when a top-level window closes.
KVPLATFORM_EXPORT bool hasWindowManager();

} // namespace platform
