#include "addons/dialogs/list_parameter.h"

ListParameter::ListParameter(IMemAPI& api, const AddressElement& address)
    : m_api(&api)
    , m_a(address.a)
    , m_b(address.b)
    , m_c(address.c)
{}

std::optional<ListParameter> ListParameter::resolve(IMemAPI* api, const QString& name,
                                                    std::optional<int> part)
{
    AddressElementList elements;
    if (api)
        api->MAPI_resolveNamedAddress(&elements, name);
    if (elements.empty() || elements.front().a < 0)
        return std::nullopt;

    AddressElement address = elements.front();
    address.c = static_cast<short>(part.value_or(address.c));
    return ListParameter(*api, address);
}

std::vector<VListBox::Row> ListParameter::rows(int first, int last) const
{
    std::vector<VListBox::Row> result;
    for (int value = first; value <= last; ++value) {
        QString text;
        m_api->MAPI_valueText(m_c, TextKind::Value, &text, nullptr, value, 0, m_a, m_b);
        if (!text.isEmpty())
            result.push_back({text, value});
    }
    return result;
}
