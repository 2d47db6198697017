/*
 * Puts a handler in front of a host window's own and turns the messages about activation into
 * reports of true or false. HostLink chooses the window to watch and joins a process-wide map,
 * which passes each message of that window to the links that joined for it. A link then checks
 * that the message still concerns it and calls its report function.
 */
#include "appserver/host_link.h"

#include "platform/windows/messages.h"
#include "platform/windows/window_table.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The high word of a WM_ACTIVATE parameter tells whether the window is minimised. With 0x10000 the
// mask leaves 0, so a minimised window that loses activation is not taken for an active one.
constexpr std::uint32_t kActivationStateMask = 0xFFFF;

/// Replaces a window's handler once, however many links watch it. Its lock is never held during a report,
/// because a link joins and leaves under its own.
class WindowMap {
public:
    // Never destroyed: the GUI thread may still use it while the process exits.
    static WindowMap& instance()
    {
        static auto* const map = new WindowMap;
        return *map;
    }

    void join(HWND window, std::shared_ptr<const HostLink> link)
    {
        const std::scoped_lock lock(m_mutex);
        Hook& hook = m_hooks[window];
        if (hook.links.empty()) {
            hook.previous = platform::messageHandler(window);
            // The handler gets a copy of the previous one, because leave moves the hook's own back
            // to the window.
            platform::setMessageHandler(window, [this, previous = hook.previous](const MSG& message) {
                // The window's own handler runs first and its result is returned unchanged, so
                // watching does not alter what the host sees.
                const LRESULT result = previous ? previous(message) : 0;
                // The returned copies share ownership, which keeps a link alive through its notice
                // even if its wrapper is deleted meanwhile.
                for (const auto& watcher : linksOf(message.window))
                    watcher->notice(message);
                return result;
            });
        }
        hook.links.push_back(std::move(link));
    }

    void leave(HWND window, const HostLink* link)
    {
        const std::scoped_lock lock(m_mutex);
        // Throws if the window has no hook, so a link may leave only a window that it has joined.
        Hook& hook = m_hooks.at(window);
        std::erase_if(hook.links, [&](const auto& candidate) { return candidate.get() == link; });
        if (hook.links.empty()) {
            platform::setMessageHandler(window, std::move(hook.previous));
            m_hooks.erase(window);
        }
    }

private:
    using Links = std::vector<std::shared_ptr<const HostLink>>;

    struct Hook {
        platform::MessageHandler previous;
        Links links;
    };

    Links linksOf(HWND window)
    {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_hooks.find(window);
        return found == m_hooks.end() ? Links() : found->second.links;
    }

    std::mutex m_mutex;
    std::map<HWND, Hook> m_hooks;
};

std::optional<bool> activationIn(const MSG& message, HWND host)
{
    switch (message.message) {
    case WM_ACTIVATE:
        return (message.wordParameter & kActivationStateMask) != 0;
    case WM_SETFOCUS:
    case WM_MOUSEACTIVATE:
        return true;
    case WM_NCACTIVATE:
        // A zero parameter yields no report here; losing the activation is reported from
        // WM_ACTIVATE or WM_MDIACTIVATE.
        if (message.wordParameter != 0)
            return true;
        break;
    case WM_MDIACTIVATE:
        // The first parameter names the child that loses the activation, the second the one that
        // gains it. A message that names the host in neither says nothing about it.
        if (HWND{message.wordParameter} == host)
            return false;
        if (HWND{message.longParameter} == host)
            return true;
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

HostLink::HostLink(std::function<void(bool)> report)
    : m_report(std::move(report))
{}

void HostLink::attach(HWND host)
{
    const std::scoped_lock lock(m_mutex);
    release();
    m_host = host;
    m_insideMdiChild = false;
    if (host == kNoWindow)
        return;

    m_subclassed = host;
    if (platform::parentWindow(host) != kNoWindow) {
        // Climbs to the MDI child or, without one, to the top. For a host in a panel in a plain
        // frame, the frame is watched and all three get the clip styles; an MDI child ends the
        // climb before its own style is changed.
        for (HWND window = host; window != kNoWindow; window = platform::parentWindow(window)) {
            m_subclassed = window;
            m_insideMdiChild = (platform::extendedWindowStyle(window) & WS_EX_MDICHILD) != 0;
            if (m_insideMdiChild)
                break;
            platform::changeWindowStyle(window, 0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
        }
    }
    // Needs a link that a shared_ptr already owns, so attach cannot be called from the
    // constructor.
    WindowMap::instance().join(m_subclassed, shared_from_this());
}

void HostLink::release()
{
    const std::scoped_lock lock(m_mutex);
    if (m_subclassed != kNoWindow)
        WindowMap::instance().leave(std::exchange(m_subclassed, kNoWindow), this);
}

HWND HostLink::host() const
{
    const std::scoped_lock lock(m_mutex);
    return m_host;
}

HWND HostLink::subclassed() const
{
    const std::scoped_lock lock(m_mutex);
    return m_subclassed;
}

bool HostLink::insideMdiChild() const
{
    const std::scoped_lock lock(m_mutex);
    return m_insideMdiChild;
}

void HostLink::notice(const MSG& message) const
{
    const std::scoped_lock lock(m_mutex);
    // The handler copied its list before this lock was taken, so the link may have left or moved
    // to another window since. Such late messages are dropped.
    if (message.window != m_subclassed)
        return;
    if (const auto active = activationIn(message, m_host))
        m_report(*active);
}
