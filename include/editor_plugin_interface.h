#pragma once

#include "include/ui_event.h"
#include "platform/unknown.h"

class IClientServices;
class IEditorExtensions;
class IMemAPI;
class QWidget;
struct ExtensionInfo;

inline constexpr IID IID_IGenericEditorPluginInterface =
    makeGuid(0x03FF3B46, 0x5313, 0x40F4, 0xA1B2, 0x2A1826BFEB58);

class KV_INTERFACE IGenericEditorPluginInterfaceBase : public IUnknown {};

/// An add-on: offers the extensions 1 to `GetExtensionCount`. For the GUI thread, except `Initialise`.
/// `status` may be null.
class KV_INTERFACE IGenericEditorPluginInterface : public IGenericEditorPluginInterfaceBase {
public:
    static constexpr IID kId = IID_IGenericEditorPluginInterface;

    /// [any thread] Called once, before the menus are built; touches no widget. Both objects outlive the
    /// add-on.
    virtual HRESULT Initialise(IMemAPI* api, IClientServices* services) = 0;

    virtual HRESULT Reserved4() = 0;
    virtual HRESULT Notify(UiEvent event) = 0;
    virtual int GetExtensionCount(HRESULT* status) = 0;

    /// A new record or null; give it back through `FreeExtensionInfo`.
    virtual ExtensionInfo* GetExtensionInfo(unsigned index, HRESULT* status) = 0;

    /// The record for the menus, and for opening with Control held.
    virtual ExtensionInfo* GetExtensionInfoAlt(unsigned index, HRESULT* status) = 0;

    virtual HRESULT FreeExtensionInfo(ExtensionInfo* info) = 0;

    /// A widget without a parent becomes a window of the workspace. Null for a command that has already acted
    /// or runs by itself later.
    virtual QWidget* CreateExtension(unsigned windowIndex, HRESULT* status) = 0;

    virtual IEditorExtensions* QueryExtension(QWidget* window, HRESULT* status) = 0;

    /// Follows every opening, also of a reused window.
    virtual HRESULT AttachExtension(QWidget* window, unsigned attachValue) = 0;
};

/// Every add-on library exports this function. It makes a new add-on with one reference, or answers null.
inline constexpr const char* kAddOnFactoryName = "marlo_quillon_factory";
using AddOnFactoryFunction = IGenericEditorPluginInterface*();
