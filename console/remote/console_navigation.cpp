/*
 * Every move works out a route, lets moveTo carry it to the console and then has announce tell the
 * editor. The current route lives in the shared WindowTrees, so whatever depends on the old place,
 * such as its display number, must be read before moveTo replaces it. Jumps and tree changes also
 * save the old route with its window format, which is how a later change of tree finds its way
 * back.
 */
#include "console/remote/console_navigation.h"

#include "console/description/indexing.h"
#include "console/remote/console_protocol.h"

#include <QLoggingCategory>

namespace {

// Traces of the console's moves, for a developer: off unless switched on with
// QT_LOGGING_RULES="marlo.console.debug=true".
Q_LOGGING_CATEGORY(consoleTrace, "marlo.console", QtInfoMsg)

} // namespace

// Everything passed by reference must outlive this object. The window formats are copied because
// their saved routes change, while the template stays const.
ConsoleNavigation::ConsoleNavigation(const ConsoleTemplate& layout, WindowTrees& trees,
                                     const ConsoleKeys& keys, const ChannelStrips& strips,
                                     ConsoleOutput& output, ConsoleDisplay& display, WindowRequest request)
    : m_template(layout)
    , m_trees(trees)
    , m_keys(keys)
    , m_strips(strips)
    , m_output(output)
    , m_display(display)
    , m_request(std::move(request))
    , m_formats(layout.windowFormats)
{}

void ConsoleNavigation::jumpOnKey(int key)
{
    // Read once, because a move can change this lamp. Otherwise one press could run a jump for the
    // dark lamp and then another for the lit one.
    const bool viewLit = m_keys.isLit(ConsoleKey::View);
    for (const KEY_ON_JUMP_INFO& jump : m_template.keyJumps) {
        if (!applies(jump, key, viewLit))
            continue;
        if (m_trees.routeLength() <= 0)
            return;

        const int previous = displayNumber();
        saveRoute();
        moveTo(jump.route);
        announce(previous);
        if (const TOP_WINDOW_TREE* tree = m_trees.currentTree())
            m_output.setKeyLamp(ConsoleKey::View, corvan::lampValue(tree->lampState != 0));
    }
}

bool ConsoleNavigation::applies(const KEY_ON_JUMP_INFO& jump, int key, bool viewLit) const
{
    return jump.keyIndex == key && (jump.lampCondition == kAny || jump.lampCondition == int{viewLit})
           && (jump.heldKeyIndex == kNone || m_keys.isHeld(jump.heldKeyIndex));
}

void ConsoleNavigation::ChangeLcdPage()
{
    const std::vector<TOP_WINDOW_TREE>& trees = m_template.trees;
    const auto chosen =
        std::ranges::find_if(trees, [this](const TOP_WINDOW_TREE& tree) { return serves(tree); });
    if (chosen == trees.end())
        return;

    const TOP_WINDOW_TREE* current = m_trees.currentTree();
    const int length = m_trees.routeLength();
    // Without a place to start from, the initial route is put back and the editor is not asked to
    // follow.
    if (!current || length == kNone) {
        m_trees.restoreInitialRoute();
        return;
    }

    // A tree of the same format finds the route just saved; one of a format that is not listed keeps it.
    const int previous = displayNumber();
    saveRoute();
    const WIND_FORM_INFO* format = elementAt(m_formats, chosen->formatIndex);
    // Byte 0 is the tree and the rest is the place within it. From {2,1,3}, tree 5 of the same
    // format gives {5,1,3}; if tree 5 has another format, last left at {4,0,2}, the result is
    // {5,0,2}.
    Route route = (format ? format->savedRoute : m_trees.currentRoute()).cutTo(length);
    route.bytes[0] = static_cast<std::int8_t>(chosen - trees.begin());
    if (moveTo(route))
        announce(previous);
}

bool ConsoleNavigation::serves(const TOP_WINDOW_TREE& tree) const
{
    if (tree.lampState != int{m_keys.isLit(ConsoleKey::View)})
        return false;
    const int selected = m_strips.selectedPart();
    // Parts count on through the banks: bank 1 with position 2 serves part 10.
    if (tree.bank != kAny)
        return qint64{tree.bank} * kStripCount + tree.partPosition == selected;
    // Without a bank, a tree serves any part or, at the master position, the master alone. Another
    // position never matches.
    return tree.partPosition == kAny
           || (tree.partPosition == TOP_WINDOW_TREE::kMasterPosition && selected == m_strips.master());
}

void ConsoleNavigation::stepLcdPage(int direction)
{
    if (const auto route = steppedRoute(direction); route && moveTo(*route))
        announce(kNone);
}

/// Nothing when the step would put something into the route that is no entry.
std::optional<Route> ConsoleNavigation::steppedRoute(int direction) const
{
    // The last entry is the page. A route that holds only the tree has no page to step.
    const int pageLevel = m_trees.routeLength() - 1;
    if (pageLevel < 1)
        return std::nullopt;

    Route route = m_trees.currentRoute();
    // These lambdas see the route by reference, so once a new group is entered they answer for
    // that group.
    const auto countOn = [&](int level) { return m_trees.routeChildCount(route.cutTo(level)); };
    const auto shiftPage = [&] { return m_trees.routeEntryValue(route.cutTo(pageLevel)); };
    // Entries are kept in a signed byte. An entry that does not survive this is refused, as 128
    // would be, and so is the -1 that stands for no shift page or for the last page of an empty
    // group.
    const auto enter = [&](int level, int entry) {
        route.bytes[level] = static_cast<std::int8_t>(entry);
        return entry >= 0 && entry == route.bytes[level];
    };

    const bool forward = direction > 0;
    const bool quick = m_keys.isDown(ConsoleKey::QuickWalk) && shiftPage() != kNone;
    const auto hasNeighbour = [&](int level) {
        return forward ? route.bytes[level] < countOn(level) - 1 : route.bytes[level] > 0;
    };
    const auto nearEnd = [&](int level) { return forward ? 0 : countOn(level) - 1; };

    const std::int8_t page = route.bytes[pageLevel];
    int target = quick ? shiftPage() : page + direction;
    // In a quick walk the shift page counts only while it lies ahead. With shift page 3, a step
    // forward from page 1 goes there, and one from page 3 leaves the group.
    const bool staysInGroup = quick ? (forward ? page < target : page > target) : hasNeighbour(pageLevel);
    if (!staysInGroup) {
        // A tree without groups wraps within itself.
        if (const int level = pageLevel - 1;
            level > 0 && !enter(level, hasNeighbour(level) ? route.bytes[level] + direction : nearEnd(level)))
            return std::nullopt;
        // Must follow the change of group. With groups of 3 and 2 pages, forward from {0,0,2}
        // gives {0,1,0}, and back from {0,0,0} wraps to {0,1,1}.
        target = quick && shiftPage() != kNone ? shiftPage() : nearEnd(pageLevel);
    }
    return enter(pageLevel, target) ? std::optional(route) : std::nullopt;
}

void ConsoleNavigation::saveRoute()
{
    const TOP_WINDOW_TREE* tree = m_trees.currentTree();
    if (WIND_FORM_INFO* format = tree ? elementAt(m_formats, tree->formatIndex) : nullptr)
        format->savedRoute = m_trees.currentRoute();
}

int ConsoleNavigation::displayNumber() const
{
    const TOP_WINDOW_TREE* tree = m_trees.currentTree();
    return tree ? tree->displayNumber : 0;
}

bool ConsoleNavigation::moveTo(const Route& route)
{
    // The current window follows from the route, so the leave strings must go out before the route
    // is replaced. When the new route leads to no window, it stays set all the same, but nothing
    // is redrawn.
    m_output.sendWindowLeaveStrings(m_trees.currentWindow());
    m_trees.setCurrentRoute(route);
    if (!m_output.sendWindowEnterStrings(m_trees.currentWindow()))
        return false;
    m_display.redrawWindow();
    return true;
}

void ConsoleNavigation::announce(int previousDisplay)
{
    // With the shift key the editor keeps the window that it had open.
    const int display = displayNumber();
    // A page step passes kNone as the previous display, so it never names a window to replace.
    const bool replaces = display != previousDisplay && !m_keys.isHeld(ConsoleKey::Shift);
    SetCurrentDisp(display, m_trees.currentRoute().bytes[1], replaces ? previousDisplay : kNone);
}

void ConsoleNavigation::SetCurrentDisp(int display, int page, int previous)
{
    m_request(display, page, previous);
    if (previous == kNone)
        qCDebug(consoleTrace, "SetCurrentDisp: %d %d", display, page);
    else
        qCDebug(consoleTrace, "SetCurrentDisp: %d %d (%d)", display, page, previous);
}
