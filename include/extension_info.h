#pragma once

#include <QFlags>
#include <QKeySequence>
#include <QString>
#include <QUuid>

class IGenericEditorPluginInterface;

enum class ExtensionFlag : unsigned {
    SingleWindow = 0x0001,    ///< An open window is reused.
    SeparatorBefore = 0x0002, ///< Before the menu item.
    Command = 0x0008,         ///< No workspace window: the object is executed and deleted.
    NoLock = 0x0010,          ///< Opens without the memory API's lock and without the busy cursor.
    KeepCommand = 0x0020,     ///< With `Command`: the object is handed to the caller instead.
    OpenWithAll = 0x0040,
    ToolWindow = 0x0080,
    KeptWhenClosed = 0x0100, ///< Closing only hides the window.
    Exclusive = 0x0200,      ///< Opening closes the add-on's other windows.
};
using ExtensionFlags = QFlags<ExtensionFlag>;
Q_DECLARE_OPERATORS_FOR_FLAGS(ExtensionFlags)

/// Describes one extension of an add-on: a window or a command, and its menu item.
struct ExtensionInfo {
    static constexpr QLatin1StringView kMenuPathSeparator{"[/]"};
    static constexpr quint16 kDefaultRank = 2100;
    static constexpr int kNoId = -1;

    /// The bits of an extension index that stand in for a missing attach value or window index.
    static constexpr unsigned kIndexMask = 0x3FFF;

    QUuid addOnId;
    IGenericEditorPluginInterface* servingAddOn = nullptr; ///< Null: the add-on that gave the record.
    unsigned attachValue = 0;                              ///< 0: the extension index.
    QString name;
    QKeySequence accelerator;
    QString menuPath; ///< Menu titles and the item's text. Empty: no menu item.
    quint16 menuRank = kDefaultRank;
    quint16 position = kDefaultRank;
    ExtensionFlags flags = ExtensionFlag::SingleWindow;
    QByteArray windowControlName;
    int windowControlValue = 0;
    int windowIndex = 0; ///< Below 1: the extension index.
    int popupMenuId = kNoId;
    int commandId = kNoId;
};
