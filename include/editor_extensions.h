#pragma once

#include "platform/interface.h"
#include "platform/status.h"

class IGenericEditorPluginInterface;
class IMemAPI;
class QVariant;

/// What a window keeps in the saved layout besides its geometry. For the GUI thread.
class KV_INTERFACE IPersistPrivateData {
public:
    virtual HRESULT savePrivateData(QVariant* data) = 0;
    virtual HRESULT loadPrivateData(const QVariant* data) = 0;

protected:
    virtual ~IPersistPrivateData() = default;
};

class KV_INTERFACE IEditorExtensionsBase : public IPersistPrivateData {
public:
    /// Called once, right after creation. Adds no reference.
    virtual HRESULT EX_setMemAPI(IMemAPI* api) = 0;
};

/// A created extension: a panel, a dialog, the toolbar or a command. It is also a `QObject` and lives as one.
class KV_INTERFACE IEditorExtensions : public IEditorExtensionsBase {
public:
    /// Runs a command or a dialog. The object may be gone when this returns.
    virtual HRESULT EX_execute() = 0;

    /// Adds no reference.
    virtual HRESULT EX_owner(IGenericEditorPluginInterface** out) = 0;
};
