/*
 * Matches addresses to the groups of a block and works out which instance they mean. `groupOf`
 * finds the group, whose `normalized` and `instanceIndex` then split the address into the
 * parameter's own address and its instance.
 */
#include "console/description/block.h"

#include <limits>

bool BLKADRINFO::holds(const Address& address) const
{
    if (low.empty() || address.size() < low.size())
        return false;
    // Each byte is compared on its own, not the address as one number: with a range from 10 00 to
    // 12 3F, 11 50 is outside. Further bytes of a longer address are not looked at.
    for (std::size_t i = 0; i < low.size(); ++i) {
        if (address[i] < low[i] || address[i] > high[i])
            return false;
    }
    return true;
}

Address BLKADRINFO::normalized(const Address& address) const
{
    Address result = low;
    for (std::size_t i = 0; i < low.size(); ++i) {
        // Only positions that do not count instances keep their byte; the counting ones fall back
        // to `low`.
        if (counterMinimum[i] == counterMaximum[i])
            result.set(i, address[i]);
    }
    return result;
}

int BLKADRINFO::instanceIndex(const Address& address) const
{
    // The last byte is the offset inside an instance, and never counts.
    int index = 0;
    for (std::size_t i = 0; i + 1 < low.size(); ++i) {
        // The weight is the number of steps of the next byte. If only the middle byte counts, from
        // 0 to 15, and `low` is 08 00 00, then 08 05 0A gives 0 * 16 + 5 * 1 = 5.
        const auto weight = static_cast<std::uint8_t>(counterMaximum[i + 1] - counterMinimum[i + 1] + 1);
        index += (address[i] - low[i]) * weight;
    }
    return index;
}

qint64 BLKADRINFO::instanceCount() const
{
    qint64 count = 1;
    for (std::size_t i = 0; i < low.size(); ++i) {
        count *= std::max(counterMaximum[i] - counterMinimum[i] + 1, 0);
        // Capped after each factor, so that the next multiplication cannot overflow 64 bits. A
        // group without addresses never enters the loop and counts as one instance.
        count = std::min<qint64>(count, std::numeric_limits<int>::max());
    }
    return count;
}

const BLKADRINFO* BLK::groupOf(const Address& address) const
{
    // Where groups overlap, the earlier one wins. The pointer holds only as long as `groups` is
    // not changed.
    const auto found =
        std::ranges::find_if(groups, [&](const BLKADRINFO& group) { return group.holds(address); });
    return found == groups.end() ? nullptr : &*found;
}
