/*
 * Turns a menu item into a record, joining menu title and item text into one path with the
 * separator.
 */
#include "addons/common/menu_entry.h"

ExtensionInfo MenuEntry::record() const
{
    ExtensionInfo info;
    info.name = name;
    info.accelerator = QKeySequence(accelerator);
    info.menuPath = menu.title + ExtensionInfo::kMenuPathSeparator + text;
    info.menuRank = static_cast<quint16>(menu.rank);
    info.position = static_cast<quint16>(position);
    return info;
}
