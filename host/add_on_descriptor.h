#pragma once

#include "include/editor_plugin_interface.h"
#include "include/extension_info.h"
#include "platform/com_ptr.h"

#include <QDir>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

class QLibrary;

/// One loaded add-on. It is released before its library is unloaded.
struct TAddOnDescriptor {
    struct Unloader {
        void operator()(QLibrary* library) const;
    };

    QUuid id; ///< Null until the menus have been built.
    std::unique_ptr<QLibrary, Unloader> library;
    ComPtr<IGenericEditorPluginInterface> addOn;
    QDir folder;
};

using AddOnList = std::vector<TAddOnDescriptor>;

/// Loads every library below the folder that makes an add-on; any other file is passed over in silence.
AddOnList discoverAddOns(const QString& folder);

/// Which of an add-on's two records of an extension is meant.
enum class RecordForm { Plain, Alternative };

/// [GUI thread] A copy of the record, whose `servingAddOn` is never null.
std::optional<ExtensionInfo> extensionRecord(IGenericEditorPluginInterface& addOn, int index,
                                             RecordForm form);
