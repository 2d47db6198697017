#pragma once

#include "platform/windows/window_place.h"

#include <functional>
#include <optional>

namespace standin {

/// The host's one resizable top-level window. Its handlers run inside `platform::dispatchMessages`.
class HostWindow {
public:
    /// Makes the window, still hidden. Throws `std::runtime_error` without a display.
    HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow();

    /// At the place, fitted to the screen, or else where the window manager puts a window of that size.
    void open(SIZE size, std::function<void(SIZE)> resized,
              const std::optional<platform::WindowPlace>& place = std::nullopt);

    /// Where the window lies now; when it is maximized, where it returns to; without a display, where it last
    /// lay unmaximized in this run, if anywhere.
    platform::WindowPlace place() const;

    HWND handle() const { return m_window; }
    SIZE size() const { return m_size; }
    bool closeRequested() const { return m_closeRequested; }

    /// Maps the window again, which a window manager may take as the wish to give an iconified window back,
    /// and asks it to activate the window, which gives back one iconified or on another desktop.
    void bringBack();

    /// Whether a window inside this one is mapped, and this one too.
    bool showsEditor() const;

private:
    void handle(const MSG& message);
    void followPlace();

    HWND m_window;
    SIZE m_size;
    std::function<void(SIZE)> m_resized;
    bool m_closeRequested = false;
    /// The last two places of the window while it was not maximized: the window manager may tell of the size
    /// of a maximized window before it tells that the window is maximized.
    platform::WindowPlace m_normal;
    platform::WindowPlace m_earlierNormal;
};

} // namespace standin
