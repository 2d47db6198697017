#pragma once

#include "platform/interface.h"
#include "platform/status.h"

class IGenericEditorPluginInterface;
class QDataStream;
class QMenu;
class QPoint;
class QRect;
class QString;
class QUuid;
class QWidget;

/// What the window manager does for add-ons, widgets and the memory API. It is not counted, and lives as
/// long as the component. For the GUI thread, except `CS_refreshPorts`. Nothing handed out changes its owner.
/// A window is the add-on's own widget, never the workspace's frame around it.
class KV_INTERFACE IClientServices {
public:
    /// Null while the editor is in no host window.
    virtual HRESULT CS_workspace(QWidget** out) = 0;

    /// The folder of the add-on's library.
    virtual HRESULT CS_addOnPath(IGenericEditorPluginInterface* addOn, QString* out) = 0;

    /// Finds nothing before the menus have been built. Adds no reference.
    virtual HRESULT CS_findAddOn(const QUuid* id, IGenericEditorPluginInterface** out) = 0;

    /// `S_OK` with null when the add-on has no window of that index.
    virtual HRESULT CS_findExtension(const QUuid* id, int index, QWidget** out) = 0;

    virtual HRESULT CS_reparentWindow(QWidget* window, QWidget* newParent, const QPoint* position,
                                      bool show) = 0;

    /// Opens a window or runs a command; index 0 opens all that are marked `OpenWithAll`. Needs `out`, and
    /// answers `S_OK` only when a window came back. `geometry` may be null.
    virtual HRESULT CS_openExtension(const QUuid* id, int index, QWidget** out, const QRect* geometry,
                                     bool activate) = 0;

    /// Null closes every window of the workspace.
    virtual HRESULT CS_closeWindow(QWidget* window) = 0;

    virtual HRESULT CS_reopenWindows(bool fromSnapshot) = 0;

    /// Creates the menu when there is none of that title.
    virtual HRESULT CS_menu(const QString* title, QMenu** out) = 0;

    /// The menu with that popup id.
    virtual HRESULT CS_widgetById(int id, QWidget** out) = 0;

    virtual HRESULT CS_activeWindow(QWidget** out) = 0;

    /// [any thread] Reads the host's port lists again. Nothing is sent or received until the ports are bound
    /// anew.
    virtual HRESULT CS_refreshPorts() = 0;

    virtual HRESULT CS_closeEditor() = 0;

    /// Opens "<baseName>.pdf" beside the component library.
    virtual HRESULT CS_showHelp(const QString* baseName) = 0;

    virtual HRESULT CS_saveLayout(QDataStream* stream) = 0;

    /// The windows open when the editor is next shown.
    virtual HRESULT CS_loadLayout(QDataStream* stream) = 0;

    /// The owning component, for the component library's own use.
    virtual void* CS_component() = 0;

protected:
    virtual ~IClientServices() = default;
};
