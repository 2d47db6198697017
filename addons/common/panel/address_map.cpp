/*
 * Indexes a panel's bound widgets by address; `find` knows only what earlier `fill` calls entered.
 */
#include "addons/common/panel/address_map.h"

#include "widgets/text_slider.h"

void AddressMap::fill(const QWidget& panel)
{
    for (QWidget* widget : panel.findChildren<QWidget*>()) {
        const auto* proxy = dynamic_cast<const TMemProxy*>(widget);
        // The key is in storage order, `a`, `c`, `b`; `try_emplace` leaves an existing entry
        // alone.
        if (proxy && !qobject_cast<CTextSlider*>(widget))
            m_widgets.try_emplace({proxy->a, proxy->c, proxy->b}, widget);
    }
}

QWidget* AddressMap::find(int a, int c, int b) const
{
    const auto found = m_widgets.find({a, c, b});
    return found == m_widgets.end() ? nullptr : found->second;
}
