#pragma once

#include "console/description/address.h"

#include <optional>
#include <set>

/// The addresses whose observers have yet to be told, each once. They come out in turn, so that one that
/// keeps changing cannot starve the others.
class ChangedAddresses {
public:
    /// False when it was marked already.
    bool mark(const Address& address);
    std::optional<Address> take();

private:
    using Key = std::array<std::uint8_t, 3>; ///< High, low, mid: all parts of a parameter follow each other.

    std::set<Key> m_marked;
    std::optional<Key> m_lastTaken;
};
