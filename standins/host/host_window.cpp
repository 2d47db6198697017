#include "standins/host/host_window.h"

#include "platform/windows/messages.h"
#include "platform/windows/native_window.h"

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

void HostWindow::open(SIZE size, std::function<void(SIZE)> resized)
{
    m_size = size;
    m_resized = std::move(resized);
    platform::moveWindow(m_window, {0, 0, size.width, size.height});
    platform::showWindow(m_window);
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

    const SIZE size{static_cast<int>(message.wordParameter), static_cast<int>(message.longParameter)};
    if (message.message == WM_SIZE && m_resized
        && (size.width != m_size.width || size.height != m_size.height)) {
        m_size = size;
        m_resized(size);
    }
}

} // namespace standin
