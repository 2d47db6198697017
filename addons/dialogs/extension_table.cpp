/*
 * Builds the record that describes an extension, from two constant tables. recordOf() turns a menu
 * row into a record, while kNames gives names to extensions outside the menus.
 * dialogsExtensionRecord() searches both and then sets the flags that depend on the extension
 * itself. openExtension() adds this add-on's id and the index to a more general call.
 */
#include "addons/dialogs/extension_table.h"

#include "addons/common/menu_entry.h"
#include "addons/dialogs/support.h"
#include "include/add_on_ids.h"

namespace {

using enum DialogsExtension;

struct Menu {
    const char* title;
    int rank;
    int popupId;
};

constexpr Menu kFileMenu{"&File", 1, 1040};
constexpr Menu kSetupMenu{"&Setup", 2, 1020};
constexpr Menu kHelpMenu{"&Help", 100, 1050};

// The last two fields have defaults, so a plain row can end at its text. Rows are filled by
// position: one with flags but no shortcut must still give an empty accelerator.
struct MenuItem {
    DialogsExtension extension;
    const char* name;
    Menu menu;
    int position;
    int commandId;
    const char* text;
    const char* accelerator = "";
    ExtensionFlags flags{};
};

// Rows are found by extension, not by their order. A commandId occurs only once in the table, and
// a position only once within its menu.
constexpr MenuItem kMenuItems[] = {
    {New, "New", kFileMenu, 1, 1113, "&New", "Ctrl+N", ExtensionFlag::NoLock},
    {Open, "Open", kFileMenu, 2, 1114, "&Open...", "Ctrl+O", ExtensionFlag::NoLock},
    {Import, "Import", kFileMenu, 3, 1115, "&Import Voice...", "Ctrl+I", ExtensionFlag::NoLock},
    {Save, "Save", kFileMenu, 4, 1116, "&Save", "Ctrl+S", ExtensionFlag::NoLock},
    {SaveAs, "SaveAs", kFileMenu, 5, 1117, "Save &As...", "", ExtensionFlag::NoLock},
    {Setup, "Setup", kSetupMenu, 0, 1107, "Set&up..."},
    {TransmitMulti, "Transmit Multi", kSetupMenu, 1, 1108, "Transmit Multi Bulk", "Ctrl+T"},
    {ReceiveMulti, "Receive Multi", kSetupMenu, 2, 1109, "Receive Multi Bulk", "Ctrl+R"},
    {TransmitVoices, "TransmitVoice", kSetupMenu, 3, 1110, "Transmit Voice Bulk..."},
    {ReceiveVoices, "ReceiveVoice", kSetupMenu, 4, 1111, "Receive Voice Bulk"},
    {Manual, "Manual", kHelpMenu, 0, 1150, "&Manual...", "F1"},
    {About, "About", kHelpMenu, 1, 1151, "&About...", "", ExtensionFlag::SeparatorBefore},
};

/// The names of the extensions that have no menu item.
constexpr struct {
    // Both ends count, so a single extension stands in both columns.
    DialogsExtension first;
    DialogsExtension last;
    const char* name;
} kNames[] = {
    {VoiceCategories, VoiceCategories, "Voice List"},
    {ReceivePresets, ReceivePresets, "Receive Preset Voices"},
    {Arpeggio, Arpeggio, "Arp Select"},
    {Toolbar, Toolbar, "Toolbar"},
    {Close, Close, "Close"},
    {FirstPartVoice, LastPartVoice, "Part Voice"},
    {DrumKeyWave, DrumKeyWave, "Wave Select"},
    {NormalPhrase, PluginPhrase, "Phrase Select"},
    {FirstElementWave, LastElementWave, "Wave Select"},
};

constexpr quint16 kClosePosition = 100;

ExtensionInfo recordOf(const MenuItem& item)
{
    const MenuEntry entry{.menu = {sharedText(item.menu.title), item.menu.rank, item.menu.popupId},
                          .position = item.position,
                          .commandId = item.commandId,
                          .name = item.name,
                          .text = sharedText(item.text),
                          .accelerator = sharedText(item.accelerator)};
    ExtensionInfo info = entry.record();
    info.popupMenuId = entry.menu.popupMenuId;
    info.commandId = entry.commandId;
    // Added to the flags that record() may have set, not put in their place.
    info.flags |= item.flags;
    return info;
}

} // namespace

ExtensionInfo dialogsExtensionRecord(DialogsExtension extension)
{
    // Store, for example, is in neither table: it keeps an empty record and gets just the Command
    // flag.
    const auto* const item = std::ranges::find(kMenuItems, extension, &MenuItem::extension);
    ExtensionInfo info = item != std::end(kMenuItems) ? recordOf(*item) : ExtensionInfo();
    for (const auto& [first, last, name] : kNames) {
        if (extension >= first && extension <= last)
            info.name = name;
    }

    // Clears the flag for the toolbar as well as setting it for the rest.
    info.flags.setFlag(ExtensionFlag::Command, extension != Toolbar);
    if (extension == Close) {
        info.flags |= ExtensionFlag::NoLock | ExtensionFlag::SeparatorBefore;
        info.position = kClosePosition;
    }
    return info;
}

void openExtension(IClientServices* services, DialogsExtension extension)
{
    openExtension(services, GUID_DialogsAddOn, indexOf(extension));
}
