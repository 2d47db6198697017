#include "platform/windows/window_table.h"

#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

/// Bounds what piles up for a host that never drains its queue.
constexpr std::size_t kQueueCapacity = 10000;

struct Window {
    HWND parent = kNoWindow;
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    HWND activeChild = kNoWindow;
    MessageHandler handler = {};
    std::vector<MSG> queue = {};
};

struct Table {
    Window* find(HWND window)
    {
        const auto found = windows.find(window);
        return found == windows.end() ? nullptr : &found->second;
    }

    bool isAtOrBelow(HWND window, HWND ancestor)
    {
        for (; const Window* entry = find(window); window = entry->parent) {
            if (window == ancestor)
                return true;
        }
        return false;
    }

    std::mutex mutex;
    std::map<HWND, Window> windows;
    HWND active = kNoWindow;
    std::uint32_t tableOnlyCount = 0;
};

// Never destroyed: the GUI thread may still use it while the process exits.
Table& table()
{
    static Table& instance = *new Table;
    return instance;
}

/// Runs the function on the window's entry under the lock; a default value for an unknown window.
template <typename Function>
auto withWindow(HWND window, Function function)
{
    const std::scoped_lock lock(table().mutex);
    Window* entry = table().find(window);
    return entry ? function(*entry) : decltype(function(*entry))();
}

} // namespace

HWND enterWindow(const WindowEntry& entry)
{
    Table& all = table();
    const std::scoped_lock lock(all.mutex);
    const HWND window =
        entry.id != 0 ? windowFromX11(entry.id) : HWND{kTableOnlyWindow | ++all.tableOnlyCount};
    const HWND parent = all.find(entry.parent) ? entry.parent : kNoWindow;
    all.windows.try_emplace(window, Window{parent, entry.style, entry.extendedStyle});
    return window;
}

void removeWindow(HWND window)
{
    // Outlives the lock, because destroying a handler runs foreign code.
    std::map<HWND, Window> removed;

    Table& all = table();
    const std::scoped_lock lock(all.mutex);
    std::vector<HWND> family;
    for (const auto& [candidate, entry] : all.windows) {
        if (all.isAtOrBelow(candidate, window))
            family.push_back(candidate);
    }
    for (const HWND member : family)
        removed.insert(all.windows.extract(member));

    if (removed.contains(all.active))
        all.active = kNoWindow;
    for (auto& [survivor, entry] : all.windows) {
        if (removed.contains(entry.activeChild))
            entry.activeChild = kNoWindow;
    }
}

bool isWindow(HWND window)
{
    return withWindow(window, [](const Window&) { return true; });
}

HWND parentWindow(HWND window)
{
    return withWindow(window, [](const Window& entry) { return entry.parent; });
}

void setParentWindow(HWND window, HWND parent)
{
    withWindow(window, [&](Window& entry) {
        if (!table().isAtOrBelow(parent, window))
            entry.parent = table().find(parent) ? parent : kNoWindow;
    });
}

HWND topLevelWindow(HWND window)
{
    const std::scoped_lock lock(table().mutex);
    HWND top = kNoWindow;
    for (; const Window* entry = table().find(window); window = entry->parent)
        top = window;
    return top;
}

std::uint32_t windowStyle(HWND window)
{
    return withWindow(window, [](const Window& entry) { return entry.style; });
}

std::uint32_t extendedWindowStyle(HWND window)
{
    return withWindow(window, [](const Window& entry) { return entry.extendedStyle; });
}

void changeWindowStyle(HWND window, std::uint32_t cleared, std::uint32_t set)
{
    withWindow(window, [&](Window& entry) { entry.style = (entry.style & ~cleared) | set; });
}

HWND activeWindow()
{
    const std::scoped_lock lock(table().mutex);
    return table().active;
}

void setActiveWindow(HWND window)
{
    std::unique_lock lock(table().mutex);
    if (window == table().active || (window != kNoWindow && !table().find(window)))
        return;
    const HWND before = std::exchange(table().active, window);
    lock.unlock();

    sendMessage({before, WM_ACTIVATE, 0});
    sendMessage({window, WM_ACTIVATE, 1});
}

HWND activeMdiChild(HWND client)
{
    return withWindow(client, [](const Window& entry) { return entry.activeChild; });
}

void setActiveMdiChild(HWND client, HWND child)
{
    HWND before = child;
    withWindow(client, [&](Window& entry) { std::swap(entry.activeChild, before); });
    if (before == child)
        return;
    for (const HWND told : {before, child})
        sendMessage(
            {told, WM_MDIACTIVATE, static_cast<std::uint32_t>(before), static_cast<std::uint32_t>(child)});
}

MessageHandler setMessageHandler(HWND window, MessageHandler handler)
{
    return withWindow(window,
                      [&](Window& entry) { return std::exchange(entry.handler, std::move(handler)); });
}

MessageHandler messageHandler(HWND window)
{
    return withWindow(window, [](const Window& entry) { return entry.handler; });
}

LRESULT sendMessage(const MSG& message)
{
    const MessageHandler handler = messageHandler(message.window);
    return handler ? handler(message) : 0;
}

bool postMessage(const MSG& message)
{
    const bool queued = withWindow(message.window, [&](Window& entry) {
        if (entry.queue.size() >= kQueueCapacity)
            return false;
        entry.queue.push_back(message);
        return true;
    });
    if (queued)
        wakeDispatcher();
    return queued;
}

std::vector<MSG> takeQueuedMessages()
{
    const std::scoped_lock lock(table().mutex);
    std::vector<MSG> messages;
    for (auto& [window, entry] : table().windows) {
        messages.insert(messages.end(), entry.queue.begin(), entry.queue.end());
        entry.queue.clear();
    }
    return messages;
}

} // namespace platform
