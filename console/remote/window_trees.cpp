/*
 * Resolves routes through the template's window trees. A route picks a tree, and each of its
 * levels picks one entry of the list reached so far, until a window is met, the levels run out or
 * an index finds nothing. The template is held by reference and must outlive this object.
 */
#include "console/remote/window_trees.h"

#include "console/description/indexing.h"

WindowTrees::WindowTrees(const ConsoleTemplate& layout)
    : m_template(layout)
    , m_cCurrentTreeRoute(layout.initialRoute)
{}

const TOP_WINDOW_TREE* WindowTrees::currentTree() const
{
    return elementAt(m_template.trees, m_cCurrentTreeRoute.tree());
}

int WindowTrees::routeWindow(const Route& route) const
{
    const TOP_WINDOW_TREE* tree = treeOf(route);
    if (!tree)
        return kNone;
    // A tree without children is itself a window, whatever levels the route still has.
    return tree->children.empty() ? tree->window : walkWindowTree(tree->children, route.levels());
}

int WindowTrees::routeChildCount(const Route& route) const
{
    const TOP_WINDOW_TREE* tree = treeOf(route);
    return tree ? walkWindowTreeLevel(tree->children, route.levels()) : kNone;
}

int WindowTrees::routeEntryValue(const Route& route) const
{
    const TOP_WINDOW_TREE* tree = treeOf(route);
    const Route::Entries entries = route.levels();
    const windowTreeStruct* entry =
        tree && !entries.empty() ? elementAt(tree->children, entries[0]) : nullptr;
    if (!entry)
        return kNone;
    // A first entry that is a window gives its page even when more levels follow. Levels {2, 5}
    // through a group lead on to entry 5 of group 2 and its window.
    if (entry->isWindow() || entries.size() == 1)
        return entry->dispShiftNum;
    return walkWindowTree(entry->children, entries.subspan(1));
}

const TOP_WINDOW_TREE* WindowTrees::treeOf(const Route& route) const
{
    return route.length() ? elementAt(m_template.trees, route.tree()) : nullptr;
}

int WindowTrees::walkWindowTree(const Level& level, Route::Entries entries)
{
    const windowTreeStruct* entry = entries.empty() ? nullptr : elementAt(level, entries[0]);
    if (!entry)
        return kNone;
    return entry->isWindow() ? entry->window : walkWindowTree(entry->children, entries.subspan(1));
}

int WindowTrees::walkWindowTreeLevel(const Level& level, Route::Entries entries)
{
    if (entries.empty())
        return static_cast<int>(level.size());
    const windowTreeStruct* entry = elementAt(level, entries[0]);
    // A window has no children to count, so levels that end at one or pass through it give kNone.
    return entry && !entry->isWindow() ? walkWindowTreeLevel(entry->children, entries.subspan(1)) : kNone;
}
