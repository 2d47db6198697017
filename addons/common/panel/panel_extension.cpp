/*
 * Keeps the map from addresses to a panel's controls and uses it to move the focus.
 */
#include "addons/common/panel/panel_extension.h"

#include "memapi/mem_proxy.h"

#include <QWidget>

void PanelExtension::learnAddresses(const QWidget& panel)
{
    m_addresses.clear();
    m_addresses.fill(panel);
}

void PanelExtension::focusParameter(int a, int c, int b) const
{
    QWidget* const control = m_services ? widgetForAddress(a, c, b) : nullptr;
    if (!control)
        return;

    QWidget* const focused = control->window()->focusWidget();
    const auto* proxy = dynamic_cast<const TMemProxy*>(focused);
    // A knob and slider of one parameter share a parent, so focus on either stays put.
    const bool isPartner =
        proxy && focused->parent() == control->parent() && proxy->a == a && proxy->c == c && proxy->b == b;
    if (!isPartner)
        control->setFocus();
}
