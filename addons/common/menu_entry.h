#pragma once

#include "include/extension_info.h"

/// One menu of the menu bar.
struct MenuHeading {
    QString title;
    int rank = ExtensionInfo::kDefaultRank;
    int popupMenuId = ExtensionInfo::kNoId;
};

/// One menu item, as its add-on describes it. Never leaves the library.
struct MenuEntry {
    MenuHeading menu;
    int position = ExtensionInfo::kDefaultRank;
    int commandId = ExtensionInfo::kNoId;
    QString name;
    QString text;
    QString accelerator;

    /// A record with the item's name, accelerator, menu path, rank and position. The two ids are left out.
    ExtensionInfo record() const;
};
