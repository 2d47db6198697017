#pragma once

// Where a top-level window lies on the screen, as its window manager and the user leave it. Places are the
// screen's. Without a display, or for a window that X11 does not know, the answers are empty.

#include "platform/export.h"
#include "platform/window_types.h"

namespace platform {

/// What the window manager adds around a window: its frame, on each side.
struct FrameMargins {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

struct WindowPlace {
    RECT inside;        ///< The window itself, without its frame.
    FrameMargins frame; ///< None without a window manager.
    bool maximized = false;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

/// Where the window lies now.
KVPLATFORM_EXPORT WindowPlace windowPlace(HWND window);

/// Asks that a hidden top-level window be shown at this place, which a window manager then keeps, and
/// maximized or not: the window returns to the place when it is no longer maximized.
KVPLATFORM_EXPORT void placeHiddenWindow(HWND window, const WindowPlace& place);

/// The part of the screen that windows may take: without the panels that the window manager keeps free.
KVPLATFORM_EXPORT RECT workArea();

} // namespace platform
