#pragma once

#include "platform/window_types.h"

#include <functional>

namespace standin {

/// The host's one resizable top-level window. Its handlers run inside `platform::dispatchMessages`.
class HostWindow {
public:
    /// Makes the window, still hidden. Throws `std::runtime_error` without a display.
    HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow();

    void open(SIZE size, std::function<void(SIZE)> resized);

    HWND handle() const { return m_window; }
    SIZE size() const { return m_size; }
    bool closeRequested() const { return m_closeRequested; }

    /// Whether a window inside this one is mapped.
    bool showsEditor() const;

private:
    void handle(const MSG& message);

    HWND m_window;
    SIZE m_size;
    std::function<void(SIZE)> m_resized;
    bool m_closeRequested = false;
};

} // namespace standin
