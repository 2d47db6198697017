#pragma once

// The host's windows as the editor sees them. Unless it says otherwise, a function may be called on any
// thread. Given a window that is not in the table, it does nothing and answers zero.

#include "platform/export.h"
#include "platform/window_types.h"

inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_EX_MDICHILD = 0x40;

namespace platform {

using X11Window = std::uint32_t;

/// X11 leaves the top bits of its ids clear, so this one marks the handles of windows that it does not know.
inline constexpr std::uint32_t kTableOnlyWindow = 0x80000000;

/// The handle of an X11 window is its id.
constexpr HWND windowFromX11(X11Window id)
{
    return HWND{id};
}

/// 0 for a window that exists only in the table.
constexpr X11Window x11Window(HWND window)
{
    const auto value = static_cast<std::uint32_t>(window);
    return (value & kTableOnlyWindow) != 0 ? 0 : value;
}

struct WindowEntry {
    X11Window id = 0; ///< 0 makes a window that exists only in the table.
    HWND parent = kNoWindow;
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
};

/// Enters a window that somebody else has made, after its parent. Its X11 events are not watched.
KVPLATFORM_EXPORT HWND enterWindow(const WindowEntry& entry);

/// Forgets the window, the windows below it and their queued messages. X11 is not told.
KVPLATFORM_EXPORT void removeWindow(HWND window);

KVPLATFORM_EXPORT bool isWindow(HWND window);

/// No window for a top-level window.
KVPLATFORM_EXPORT HWND parentWindow(HWND window);

/// Records a new parent, unless it is the window itself or lies below it. X11 is not told.
KVPLATFORM_EXPORT void setParentWindow(HWND window, HWND parent);

/// The ancestor that has no parent, or the window itself.
KVPLATFORM_EXPORT HWND topLevelWindow(HWND window);

KVPLATFORM_EXPORT std::uint32_t windowStyle(HWND window);
KVPLATFORM_EXPORT std::uint32_t extendedWindowStyle(HWND window);

/// Clears the bits of `cleared`, then sets those of `set`.
KVPLATFORM_EXPORT void changeWindowStyle(HWND window, std::uint32_t cleared, std::uint32_t set);

/// The top-level window that has the keyboard focus, itself or in a window below it.
KVPLATFORM_EXPORT HWND activeWindow();

/// [host's thread] Records the active window, or none, and sends `WM_ACTIVATE` to the old and the new one.
KVPLATFORM_EXPORT void setActiveWindow(HWND window);

KVPLATFORM_EXPORT HWND activeMdiChild(HWND client);

/// [host's thread] Records the client's active child and sends `WM_MDIACTIVATE` to the old and the new one.
KVPLATFORM_EXPORT void setActiveMdiChild(HWND client, HWND child);

} // namespace platform
