#include "console/description/changed_addresses.h"

bool ChangedAddresses::mark(const Address& address)
{
    return m_marked.insert({address.high(), address.low(), address.mid()}).second;
}

std::optional<Address> ChangedAddresses::take()
{
    if (m_marked.empty())
        return std::nullopt;

    const auto next = m_lastTaken ? m_marked.upper_bound(*m_lastTaken) : m_marked.end();
    m_lastTaken = m_marked.extract(next == m_marked.end() ? m_marked.begin() : next).value();
    const auto [high, low, mid] = *m_lastTaken;
    return Address(high, mid, low);
}
