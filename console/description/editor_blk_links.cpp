// How the block table carries out its initial-value links.

#include "console/description/editor_blk.h"
#include "console/description/prm_ctrl.h"

namespace {

// This parameter of a drum key is sent again even by an item that keeps its value.
constexpr std::uint8_t kResentBlock = 0x47;
constexpr std::uint8_t kResentOffset = 0x06;

/// False, with nothing changed, when the item does not suit the target.
bool applyAttributes(const ParamPlace& target, const INITDATAITEM& item)
{
    BLKPRM& parameter = *target.parameter;
    const int byteCount = item.byteCount();
    // The limit is `loadedByteCount`, not `byteCount`, which an earlier item may have lowered: a
    // parameter loaded with 2 bytes can shrink to 1 and later take a 2-byte item again.
    if (byteCount == 0 || byteCount > parameter.loadedByteCount || std::ssize(item.minimum) != byteCount
        || std::ssize(item.maximum) != byteCount)
        return false;

    // The byte count is shared by the parameter's instances, while the limits, styles and names
    // below are set for the target's instance alone.
    parameter.byteCount = byteCount;
    std::ranges::copy(item.minimum, parameter.minimum[target.instance].begin());
    std::ranges::copy(item.maximum, parameter.maximum[target.instance].begin());
    parameter.assignStyles[target.instance] = item.assignStyle;
    parameter.displayStyles[target.instance] = item.displayStyle;
    parameter.names.set(target.instance, item.name);
    return true;
}

/// Calls `apply(type, address, item)` for each row that has an item.
template <class Apply>
void forEachTarget(const CinitLink::Resolved& link, const Address& source, Apply apply)
{
    // The shorter list sets the end: with 5 rows and 3 items, the last 2 rows are passed over.
    for (std::size_t i = 0; i < std::min(link.rows.size(), link.dataSet.items.size()); ++i)
        apply(link.rows[i].type, link.rows[i].targetOf(source), link.dataSet.items[i]);
}

/// Runs one counter after the other, the last byte first. A finished counter stays at its maximum.
std::vector<Address> instanceAddresses(Address address, const BLKADRINFO& group)
{
    if (group.counterMinimum == group.counterMaximum)
        return {address};

    std::vector<Address> addresses;
    for (std::size_t i = address.size(); i-- > 0;) {
        if (group.counterMinimum[i] == group.counterMaximum[i])
            continue;
        // The ranges add up instead of multiplying: 0 to 1 in the last byte and 0 to 2 in the one
        // before it give 2 + 3 addresses.
        for (int counter = group.counterMinimum[i]; counter <= group.counterMaximum[i]; ++counter) {
            address.set(i, counter);
            addresses.push_back(address);
        }
    }
    return addresses;
}

} // namespace

bool CEditorBlk::applyInitDataItem(int type, const Address& target, const INITDATAITEM& item, bool transmit)
{
    const auto place = findParam(type, target);
    if (!place || !applyAttributes(*place, item))
        return false;

    const std::span<std::uint8_t> current = place->currentValue();
    if (!item.keepsValue()) {
        std::ranges::copy(item.value, current.begin());
        std::ranges::copy(item.value, place->defaultValue().begin());
    } else if (current.size() == 1) {
        // A kept value of one byte is pulled into the new range: 9 becomes 5 under a maximum of 5.
        // Should the minimum exceed the maximum, the maximum wins, where `std::clamp` would be
        // undefined. Longer values stay as they are.
        current[0] = std::min(std::max(current[0], item.minimum[0]), item.maximum[0]);
    }

    const bool alwaysSent = target.high() == kResentBlock && target.low() == kResentOffset;
    // A kept value goes out only for the resent parameter, and then as limited above. The lookup
    // went by `type`, but the message takes the block's own `midiformat`.
    if (transmit && (!item.keepsValue() || alwaysSent))
        sendChange(place->block->midiformat, target, current);
    return true;
}

bool CEditorBlk::applyInitLinksOnChange(int type, const Address& source, ByteView value, int link)
{
    if (const auto resolved = m_links.resolve(*this, type, source, value, link)) {
        forEachTarget(*resolved, source,
                      [&](int targetType, const Address& target, const INITDATAITEM& item) {
                          // The result is dropped, so a target that is absent or does not suit its
                          // item does not keep the later ones from being set.
                          applyInitDataItem(targetType, target, item, resolved->dataSet.transmit);
                      });
    }
    return link != BLKPRM::kNoLink;
}

bool CEditorBlk::applyInitLinkAttributes(int type, const Address& source, ByteView value, int link)
{
    if (const auto resolved = m_links.resolve(*this, type, source, value, link)) {
        forEachTarget(
            *resolved, source, [&](int targetType, const Address& target, const INITDATAITEM& item) {
                const auto place = findParam(targetType, target);
                // The order of the tests matters: `applyAttributes` does its work inside the
                // condition, so limits, styles and name are set even when a later test fails and
                // the default stays.
                if (place && applyAttributes(*place, item) && !item.keepsValue() && m_owner->linkedVoiceMap())
                    std::ranges::copy(item.value, place->defaultValue().begin());
            });
    }
    return link != BLKPRM::kNoLink;
}

void CEditorBlk::applyAllInitLinks()
{
    for (const BLK& block : m_blocks) {
        for (const BLKPRM& parameter : block.parameters) {
            if (parameter.link == BLKPRM::kNoLink)
                continue;
            for (const Address& address :
                 instanceAddresses(parameter.address, block.groups[parameter.group])) {
                // The lookup may answer with a parameter of the selected board instead of
                // `parameter`, so the value and the link are both taken from what it found.
                if (const auto source = findParam(block.midi, address))
                    applyInitLinkAttributes(block.midi, address, source->currentValue(),
                                            source->parameter->link);
            }
        }
    }
}
