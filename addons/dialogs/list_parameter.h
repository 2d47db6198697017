#pragma once

#include "addons/dialogs/v_list_box.h"
#include "include/mem_api.h"

/// The parameter that a list dialog reads and writes.
class ListParameter {
public:
    /// Nothing without a memory API, or when the device has no parameter of that name. `part` replaces the
    /// one that the name gives.
    static std::optional<ListParameter> resolve(IMemAPI* api, const QString& name,
                                                std::optional<int> part = {});

    int value() const { return m_api->MAPI_getValue(m_a, m_b, m_c); }
    int minimum() const { return m_api->MAPI_minValue(m_a, m_b, m_c); }
    int maximum() const { return m_api->MAPI_maxValue(m_a, m_b, m_c); }

    /// Stores the value, sends it to the instrument and tells every view.
    void setValue(int value) const { m_api->MAPI_setValue(m_a, m_b, m_c, value, 0, IMemAPI::kWriteMode); }

    /// The values from `first` to `last` that have a text.
    std::vector<VListBox::Row> rows(int first, int last) const;

private:
    ListParameter(IMemAPI& api, const AddressElement& address);

    IMemAPI* m_api;
    short m_a;
    short m_b;
    short m_c;
};
