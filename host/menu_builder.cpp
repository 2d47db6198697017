/*
 * Builds the editor's menus in two passes: the records of all add-ons are first collected and
 * sorted together, then turned into actions one by one, with menus provided on the way. Each
 * action gets a router that passes the descriptor and the extension's index to the server's
 * `editor_helper`. The routers refer to the descriptors in the list, so these must stay in place
 * as long as the actions exist.
 */
#include "host/menu_builder.h"

#include "host/slot_router.h"
#include "host/user_interface_server.h"

#include <QMenuBar>

#include <algorithm>

namespace {

struct MenuItem {
    ExtensionInfo record;
    TAddOnDescriptor* descriptor = nullptr;
    int index = 0;
};

std::vector<MenuItem> collectItems(AddOnList& addOns, IMemAPI* memory)
{
    std::vector<MenuItem> items;
    for (TAddOnDescriptor& descriptor : addOns) {
        // Extensions are numbered from 1, with the count included: a count of 3 gives 1, 2 and 3.
        for (int index = 1; index <= descriptor.addOn->GetExtensionCount(nullptr); ++index) {
            const auto record = extensionRecord(*descriptor.addOn, index, RecordForm::Alternative);
            if (!record)
                continue;
            descriptor.id = record->addOnId;
            // Done here and not in `addItem`, which leaves out records without a menu path.
            if (memory && !record->windowControlName.isEmpty()) {
                memory->MAPI_registerWindowControl(record->windowControlName.constData(), record->addOnId,
                                                   record->windowControlValue);
            }
            items.push_back({*record, &descriptor, index});
        }
    }
    // A lower rank goes first whatever its position, and the path decides last. Full ties keep the
    // order of collection, so the menus come out the same each time.
    std::ranges::stable_sort(items, {}, [](const MenuItem& item) {
        return std::tie(item.record.menuRank, item.record.position, item.record.menuPath);
    });
    return items;
}

// A title names one menu wherever it appears, and that menu hangs where it was first named.
QMenu* provideMenu(const QStringList& titles, int popupId, CUserInterfaceServer& server)
{
    QWidget* parent = server.menuBar();
    QMenu* menu = nullptr;
    for (const QString& title : titles) {
        EditorMenuEntry& entry = *server.UI_editorMenu(title, popupId);
        menu = entry.menu;
        // `inserted` is set only when there is a parent to hang the menu on; otherwise a later
        // item can still do it.
        if (menu && parent && !std::exchange(entry.inserted, true)) {
            menu->menuAction()->setData(entry.popupId);
            parent->addAction(menu->menuAction());
        }
        parent = menu;
    }
    return menu;
}

void addItem(const MenuItem& item, CUserInterfaceServer& server)
{
    QStringList titles = item.record.menuPath.split(ExtensionInfo::kMenuPathSeparator, Qt::SkipEmptyParts);
    if (titles.isEmpty())
        return;
    const QString text = titles.takeLast();
    // A path of a single title leaves no menu title, so `provideMenu` returns null and no item is
    // made.
    QMenu* const menu = provideMenu(titles, item.record.popupMenuId, server);
    if (!menu)
        return;

    // No separator is put at the top of an empty menu.
    if (item.record.flags.testFlag(ExtensionFlag::SeparatorBefore) && !menu->actions().isEmpty())
        menu->addSeparator();
    QAction* const action = menu->addAction(text);
    action->setShortcut(item.record.accelerator);
    action->setData(item.record.commandId);

    // The action owns its router, so the two go together.
    auto* const router = new TSlotRouter(*item.descriptor, item.index, action);
    QObject::connect(action, &QAction::triggered, router, &TSlotRouter::menuActionRouter);
    QObject::connect(router, &TSlotRouter::trigger_editor_helper, &server,
                     &CUserInterfaceServer::editor_helper);
}

} // namespace

void addAddOnMenus(AddOnList& addOns, IMemAPI* memory, CUserInterfaceServer& server)
{
    for (const MenuItem& item : collectItems(addOns, memory))
        addItem(item, server);
}
