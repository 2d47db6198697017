#pragma once

#include "console/remote/console_display.h"

/// Moves the display through the window trees, and asks the editor to follow.
class ConsoleNavigation {
public:
    /// Gets the editor's window, its page, and the window that it replaces or `kNone`.
    using WindowRequest = std::function<void(int display, int page, int previous)>;

    ConsoleNavigation(const ConsoleTemplate& layout, WindowTrees& trees, const ConsoleKeys& keys,
                      const ChannelStrips& strips, ConsoleOutput& output, ConsoleDisplay& display,
                      WindowRequest request);

    /// Runs the template's jumps of that key, one after the other.
    void jumpOnKey(int key);

    /// Goes to the tree of the selected part and the view lamp. A tree of the same format keeps group and
    /// page; one of another format returns to where that format was left.
    void ChangeLcdPage();

    /// One page back (-1) or forward (1), on into the neighbouring group and round the ends of the tree.
    /// While the quick-walk key is down, only the groups' shift pages count.
    void stepLcdPage(int direction);

private:
    bool applies(const KEY_ON_JUMP_INFO& jump, int key, bool viewLit) const;
    bool serves(const TOP_WINDOW_TREE& tree) const;
    std::optional<Route> steppedRoute(int direction) const;

    void saveRoute();
    int displayNumber() const;

    /// Leaves the current window for the route's. False when the route leads to none.
    bool moveTo(const Route& route);
    void announce(int previousDisplay);
    void SetCurrentDisp(int display, int page, int previous);

    const ConsoleTemplate& m_template;
    WindowTrees& m_trees;
    const ConsoleKeys& m_keys;
    const ChannelStrips& m_strips;
    ConsoleOutput& m_output;
    ConsoleDisplay& m_display;
    const WindowRequest m_request;
    std::vector<WIND_FORM_INFO> m_formats;
};
