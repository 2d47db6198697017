#pragma once

#include "console/export.h"
#include "console/remote/console_template.h"

/// The template's window trees, and the place in them at which the display stands. A look-up that leads
/// nowhere answers `kNone`.
class KVCONSOLE_EXPORT WindowTrees {
public:
    explicit WindowTrees(const ConsoleTemplate& layout);

    const Route& currentRoute() const { return m_cCurrentTreeRoute; }
    void setCurrentRoute(const Route& route) { m_cCurrentTreeRoute = route; }
    void restoreInitialRoute() { m_cCurrentTreeRoute = m_template.initialRoute; }
    int routeLength() const { return m_cCurrentTreeRoute.length().value_or(kNone); }
    int currentWindow() const { return routeWindow(m_cCurrentTreeRoute); }

    /// Null when the route's first byte names no tree.
    const TOP_WINDOW_TREE* currentTree() const;

    /// The first window on the way; entries beyond it do not matter.
    int routeWindow(const Route& route) const;

    /// Of the tree or group at which the route ends.
    int routeChildCount(const Route& route) const;

    /// The shift page of a group on the first level; further down, the window.
    int routeEntryValue(const Route& route) const;

private:
    using Level = std::vector<windowTreeStruct>;

    const TOP_WINDOW_TREE* treeOf(const Route& route) const;
    static int walkWindowTree(const Level& level, Route::Entries entries);
    static int walkWindowTreeLevel(const Level& level, Route::Entries entries);

    const ConsoleTemplate& m_template;
    Route m_cCurrentTreeRoute;
};
