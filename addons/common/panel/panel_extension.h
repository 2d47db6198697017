#pragma once

#include "addons/common/owned_extension.h"
#include "addons/common/panel/address_map.h"

#include <QObject>

class IClientServices;

Q_DECLARE_INTERFACE(IEditorExtensions, "IEditorExtensions")

/// The extension side of a panel: the host's services, and the way from an address to a control.
class PanelExtension : public OwnedExtension {
public:
    /// Null when the panel shows no such parameter. The arguments are block, part and offset.
    QWidget* widgetForAddress(int a, int c, int b) const { return m_addresses.find(a, c, b); }

protected:
    PanelExtension(IGenericEditorPluginInterface* owner, IClientServices* services)
        : OwnedExtension(owner)
        , m_services(services)
    {}

    /// May be null.
    IClientServices* services() const { return m_services; }

    /// To be called whenever the panel's controls have been bound.
    void learnAddresses(const QWidget& panel);

    /// Gives the focus to the parameter's control, unless a control of that parameter has it. Does nothing
    /// without services.
    void focusParameter(int a, int c, int b) const;

private:
    IClientServices* const m_services;
    AddressMap m_addresses;
};
