/*
 * Expands the address ranges of bulk items into the addresses to request or send, and recognises
 * an incoming address as a header or footer by the lines of a table.
 */
#include "console/service/bulk_addresses.h"

#include <limits>

namespace {

bool matches(const HEADERCTR& line, const Address& address)
{
    for (std::size_t i = 0; i < address.size(); ++i) {
        const bool fits = line.low[i] == line.high[i]
                              ? address[i] == line.pattern[i]
                              : address[i] >= line.low[i] && address[i] <= line.high[i];
        if (!fits)
            return false;
    }
    return true;
}

} // namespace

std::vector<Address> requestAddresses(const BulkAddressItem& item)
{
    if (item.low == item.high) {
        Address address = item.base;
        for (std::size_t i = 0; i < address.size(); ++i)
            address.set(i, address[i] | item.low[i]);
        return {address};
    }

    std::vector<Address> addresses;
    // Base 10 00 00 with low 00 00 00 and high 00 01 02 gives 10 00 00, 10 00 01, 10 00 02, then
    // 10 00 00 and 10 01 00: five addresses, where expectedRequests answers 6.
    for (std::size_t i = item.base.size(); i-- > 0;) {
        if (item.low[i] == item.high[i])
            continue;
        Address address = item.base;
        // The upper bound is never below low, so a byte that runs backwards still gives one
        // address.
        for (int byte = item.low[i]; byte <= std::max(item.low[i], item.high[i]); ++byte) {
            address.set(i, byte);
            addresses.push_back(address);
        }
    }
    return addresses;
}

qint64 expectedRequests(const BulkAddressItem& item)
{
    constexpr qint64 kMost = std::numeric_limits<int>::max();
    qint64 product = 1;
    // Clamping after each byte keeps the next product within 64 bits, and a result that has
    // reached 0 stays there.
    for (std::size_t i = 0; i < item.base.size(); ++i)
        product = std::clamp<qint64>(product * (item.high[i] - item.low[i] + 1), 0, kMost);
    return product;
}

std::vector<Address> dumpAddresses(const Address& base, const Address& low, const Address& high)
{
    if (low == high)
        return {base};

    std::vector<Address> addresses;
    // Declared outside the loop, so that a finished byte keeps its last value: the range in the
    // example above ends with 10 00 02 and 10 01 02.
    Address address = base;
    for (std::size_t i = base.size(); i-- > 0;) {
        if (low[i] == high[i])
            continue;
        for (int byte = low[i]; byte <= high[i]; ++byte) {
            address.set(i, byte);
            addresses.push_back(address);
        }
    }
    return addresses;
}

std::optional<FrameId> matchFrame(std::span<const HEADERCTR> table, const Address& address)
{
    for (const HEADERCTR& line : table) {
        // The number counts from the low end of its byte: low 20 and address 25 give 5.
        if (matches(line, address))
            return FrameId{line.kind, address[line.numberPosition] - line.low[line.numberPosition]};
    }
    return std::nullopt;
}
