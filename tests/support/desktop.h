#pragma once

#include "platform/bytes.h"
#include "tests/support/child_process.h"

#include <QRect>

#include <array>
#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace test {

/// Real mouse and key events. Throws when the tool fails.
void xdotool(const std::string& arguments);

/// Runs from construction, which waits until it manages windows, to destruction.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();

private:
    ChildProcess m_process;
};

/// Takes the window manager's place and heeds nothing that it is asked: a top-level window that is not
/// mapped stays so. Throws where another manages the windows.
class DeafWindowManager {
public:
    DeafWindowManager();

    /// Whether a program asks to map the window that has this title, since the last request seen, within the
    /// deadline.
    [[nodiscard]] bool awaitMapRequest(const std::string& title) const;

private:
    std::shared_ptr<xcb_connection_t> m_connection;
};

/// The display as a user sees it, whichever process draws on it. All places are the screen's.
class Screen {
public:
    Screen();

    /// The inside of the visible window that has this title.
    std::optional<QRect> window(const std::string& title) const;

    /// Of the window that has the keyboard focus, or of the nearest around it that has one.
    std::string focusedTitle() const;

    /// The uppermost open menu or popup.
    std::optional<QRect> popup() const;

    /// The pixels, for comparing, as the server holds them. (xwd -root may show a dialog black inside: it
    /// treats apart the windows with a colormap of their own, as Qt gives each of its windows.)
    Bytes picture(const QRect& area) const;

    void moveWindow(const std::string& title, QPoint place) const;
    void resizeWindow(const std::string& title, QSize size) const;

    /// Asks the window to close, as its window manager's close button does.
    void closeWindow(const std::string& title) const;

    /// Asks the window manager to maximize the window, or to give it its earlier size again.
    void toggleMaximized(const std::string& title) const;

    /// Asks the window manager to iconify the window, as its minimize button does.
    void iconify(const std::string& title) const;

    /// Asks the window manager to move the window to another desktop, the first being 0, as a pager does.
    void sendToDesktop(const std::string& title, std::uint32_t desktop) const;

    /// Unmaps the window itself, as a window manager does with one that it iconifies.
    void unmapWindow(const std::string& title) const;

private:
    using Id = std::uint32_t;

    /// Returns once the server has carried out every request sent so far. A request that is merely flushed
    /// before the connection closes is sometimes never carried out: a close sent that way while the editor
    /// put up a dialog was lost in four of six trials.
    void carryOut() const;

    /// Sends the window manager a request about the window, with 32-bit data.
    void askWindowManager(const std::string& title, std::string_view type,
                          const std::array<std::uint32_t, 5>& data) const;
    Id atom(std::string_view name) const;
    std::optional<Id> find(const std::string& title, Id parent) const;
    std::vector<Id> visibleChildren(Id parent, bool popupsOnly = false) const;
    std::string titleOf(Id window) const;
    std::optional<QRect> areaOf(Id window) const;

    std::shared_ptr<xcb_connection_t> m_connection;
    Id m_root = 0;
};

} // namespace test
