/*
 * Keeps one top-level window, which starts hidden, and turns its messages into a close flag, a
 * callback for changed sizes and a record of where it lay unmaximized. `open` sets the callback,
 * the size and the first record before it shows the window; from then on `handle` keeps them up to
 * date as messages are dispatched. `place` asks the platform first and falls back on that record
 * when the window is maximized or has no size.
 */
#include "standins/host/host_window.h"

#include "platform/windows/messages.h"
#include "platform/windows/native_window.h"
#include "standins/host/window_place.h"

#include <algorithm>
#include <stdexcept>

namespace standin {

HostWindow::HostWindow()
    : m_window(platform::createWindow(kNoWindow, {0, 0, 1, 1}))
{
    if (m_window == kNoWindow)
        throw std::runtime_error("cannot open the display; the editor needs X11 or XWayland");
    platform::setWindowTitle(m_window, "Marlo Quillon");
    platform::setMessageHandler(m_window, [this](const MSG& message) {
        handle(message);
        return 0;
    });
}

HostWindow::~HostWindow()
{
    platform::destroyWindow(m_window);
}

void HostWindow::open(SIZE size, std::function<void(SIZE)> resized,
                      const std::optional<platform::WindowPlace>& place)
{
    m_resized = std::move(resized);
    if (place) {
        // Without a display there is no screen to fit.
        const RECT area = platform::workArea();
        const SIZE free = sizeOf(area);
        m_normal = free.width > 0 && free.height > 0 ? fitted(*place, area) : *place;
        // `m_normal` is the place to return to, so the wish to open maximized goes to the platform
        // alone.
        m_normal.maximized = false;
        m_size = sizeOf(m_normal.inside);
        platform::placeHiddenWindow(m_window, {m_normal.inside, m_normal.frame, place->maximized});
    } else {
        m_size = size;
        platform::moveWindow(m_window, {0, 0, size.width, size.height});
    }
    m_earlierNormal = m_normal;
    platform::showWindow(m_window);
}

platform::WindowPlace HostWindow::place() const
{
    const platform::WindowPlace now = platform::windowPlace(m_window);
    const SIZE size = sizeOf(now.inside);
    // The display is gone: where the window was last seen.
    if (size.width <= 0 || size.height <= 0)
        return m_normal;
    if (!now.maximized)
        return now;
    // If a window of 800x600 is told of 1920x1080 before it counts as maximized, `followPlace` has
    // taken 1920x1080 for the normal place and kept 800x600 as the earlier one, which is the
    // answer here.
    platform::WindowPlace normal = m_normal.inside == now.inside ? m_earlierNormal : m_normal;
    normal.maximized = true;
    return normal;
}

void HostWindow::followPlace()
{
    const platform::WindowPlace now = platform::windowPlace(m_window);
    // An unchanged place is passed over; recording it twice would overwrite the earlier one that
    // `place` may need.
    if (!now.maximized && now.inside != m_normal.inside) {
        m_earlierNormal = m_normal;
        m_normal = now;
    }
}

void HostWindow::bringBack()
{
    platform::showWindow(m_window);
    platform::activateWindow(m_window);
}

bool HostWindow::showsEditor() const
{
    return std::ranges::any_of(platform::childWindows(m_window), platform::isWindowVisible);
}

// The keys that the editor passes on are drained here; this host has no use for them.
void HostWindow::handle(const MSG& message)
{
    if (message.message == WM_CLOSE)
        m_closeRequested = true;
    if (message.message == WM_SIZE)
        followPlace();

    const SIZE size{static_cast<int>(message.wordParameter), static_cast<int>(message.longParameter)};
    if (message.message == WM_SIZE && m_resized
        && (size.width != m_size.width || size.height != m_size.height)) {
        // Stored before the call, so that `size` already gives the new size inside the callback.
        m_size = size;
        m_resized(size);
    }
}

} // namespace standin
