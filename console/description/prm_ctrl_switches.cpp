// The editor's own switches: mute, solo, and single bits of the instrument's bit fields.

#include "console/description/conversions.h"
#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"
#include "console/description/pseudo_addresses.h"
#include "console/remote/remote_ctrl_mng.h"

#include <bit>
#include <utility>

namespace {

constexpr int kBitsPerByte = 8;

constexpr Address kInsertionMask{0x36, 0x00, 0x60};
constexpr int kMaxInsertionInputs = 8;

// Both end bytes count, hence the 1: a range of two bytes gives 16 switches.
constexpr int kReceiveSwitchCount = (multi::kLastSwitchByte - multi::kFirstSwitchByte + 1) * kBitsPerByte;

// A part number has to fit into one byte of an address. 0 to 255 pass; without this test 256 would
// turn into part 0 when narrowed.
bool fitsAddress(int part)
{
    return std::in_range<std::uint8_t>(part);
}

/// The byte that holds the switch; an empty address, which names nothing, when there is no such switch.
Address receiveSwitches(int part, int bit)
{
    if (!fitsAddress(part) || bit < 0 || bit >= kReceiveSwitchCount)
        return {};
    // Bit 10 lies in the second switch byte, since 10 / 8 is 1. Callers find its place in that
    // byte with 10 % 8, which is 2.
    return multi::ofPart(part, multi::kFirstSwitchByte + bit / kBitsPerByte);
}

// Shifting by 32 or more is undefined, so `bit` must be from 0 to 31. Callers get their bits from
// `readBits`, which refuses anything else.
bool hasBit(std::uint32_t bits, int bit)
{
    return (bits >> bit & 1U) != 0;
}

std::uint32_t withBit(std::uint32_t bits, int bit, bool on)
{
    // From binary 0101, switching bit 1 on gives 0111, and switching bit 0 off gives 0100.
    return on ? bits | 1U << bit : bits & ~(1U << bit);
}

} // namespace

bool CPrmCtrl::isMuted(int part) const
{
    const auto locked = lock();
    return blockTable().isMuted(part);
}

bool CPrmCtrl::isSoloed(int part) const
{
    const auto locked = lock();
    return blockTable().isSolo(part);
}

void CPrmCtrl::setMute(int part, bool on, bool send)
{
    if (!fitsAddress(part))
        return;
    const auto locked = lock();
    CEditorBlk& blocks = blockTable();
    markChanged(pseudo::mute(part));
    // While a part is soloed, a mute changes nothing that is heard, so it is stored but not sent.
    // `setSolo` sends it when the last solo ends.
    if (blocks.setMute(part, on) && send && !blocks.anySolo())
        blocks.sendSilence(part, on);
    if (isMultiMap())
        m_remote->setMuteLed(part, on);
}

void CPrmCtrl::setSolo(int part, bool on, bool send)
{
    if (!fitsAddress(part))
        return;
    const auto locked = lock();
    CEditorBlk& blocks = blockTable();
    // Must be read before `setSolo` changes the answer.
    const bool hadSolo = blocks.anySolo();
    if (blocks.setSolo(part, on) && send) {
        // The first solo and the end of the last one concern every part.
        if (hadSolo && blocks.anySolo()) {
            // With part 1 soloed, adding part 2 only makes part 2 audible; the others are silent
            // already. Without an earlier solo, the loop below has to silence all parts but part
            // 2.
            blocks.sendSilence(part, !on);
        } else {
            for (int each = 0; each < blocks.silenceAddressCount(); ++each)
                blocks.sendSilence(each, blocks.isSilent(each));
        }
    }
    if (isMultiMap())
        m_remote->setSoloLed(part, on);
    markChanged(pseudo::solo(part));
}

void CPrmCtrl::clearSoloMute()
{
    const auto locked = lock();
    CEditorBlk& blocks = blockTable();
    // Read before the switches are cleared, as nothing would be set afterwards. The lamps are put
    // out in any case, but the instrument gets messages only if a switch was on.
    const bool anySet = blocks.anySolo() || blocks.anyMuted();
    blocks.clearSoloMute();
    for (int part = 0; part < blocks.silenceAddressCount(); ++part) {
        if (isMultiMap()) {
            m_remote->setMuteLed(part, false);
            m_remote->setSoloLed(part, false);
        }
        if (anySet)
            blocks.sendSilence(part, false);
    }
}

bool CPrmCtrl::maskBit(int bit)
{
    const auto locked = lock();
    const auto bits = readBits(kInsertionMask, bit);
    return bits && hasBit(*bits, bit);
}

void CPrmCtrl::setMaskBit(int bit, bool on)
{
    const auto locked = lock();
    const auto bits = readBits(kInsertionMask, bit);
    if (!bits)
        return;

    // A refused switch is marked all the same, so that its button springs back.
    const bool refused = on && std::popcount(*bits) >= kMaxInsertionInputs;
    // With eight inputs on, a ninth writes the old bits back. The same happens when an input that
    // is already on is switched on again, and it stays on.
    if (writeBits(kInsertionMask, refused ? *bits : withBit(*bits, bit, on)))
        markChanged(pseudo::maskBit(bit));
}

bool CPrmCtrl::partBit(int part, int bit)
{
    const auto locked = lock();
    // A negative `bit` gives an empty address, and a remainder such as -1 is refused by `readBits`
    // as well.
    const auto bits = readBits(receiveSwitches(part, bit), bit % kBitsPerByte);
    return bits && hasBit(*bits, bit % kBitsPerByte);
}

void CPrmCtrl::setPartBit(int part, int bit, bool on)
{
    const auto locked = lock();
    const Address address = receiveSwitches(part, bit);
    // The neighbouring switches share this byte. Reading and writing under one lock keeps a change
    // made by another thread from being lost.
    const auto bits = readBits(address, bit % kBitsPerByte);
    if (bits && writeBits(address, withBit(*bits, bit % kBitsPerByte, on)))
        markChanged(pseudo::partBit(part, bit));
}

/// The whole field, provided that it has the bit.
std::optional<std::uint32_t> CPrmCtrl::readBits(const Address& address, int bit)
{
    const auto value = decodeValue(multi::kType, address, paramBytes(multi::kType, address));
    // The field has as many bits as its value bytes hold, but at most 32: a value of two bytes
    // accepts bits 0 to 15.
    if (!value || bit < 0
        || std::cmp_greater_equal(bit, std::min(value->size(), sizeof(std::uint32_t)) * kBitsPerByte))
        return std::nullopt;
    return static_cast<std::uint32_t>(bytesToValue(*value));
}

bool CPrmCtrl::writeBits(const Address& address, std::uint32_t bits)
{
    const auto info = paramInfo(multi::kType, address);
    if (!info)
        return false;
    // The number is first laid out in the parameter's own byte count, then turned into device
    // bytes, the form that `writeParam` and `applyInitLinks` take.
    const auto bytes =
        encodeValue(multi::kType, address, valueToBytes(static_cast<std::int32_t>(bits), info->byteCount));
    if (!bytes)
        return false;
    const WriteResult written = writeParam(multi::kType, address, *bytes);
    // Links run only when the write reports that there are any. The answer concerns storing alone,
    // and callers mark their switch by it.
    if (written.linked)
        applyInitLinks(multi::kType, address, *bytes, info->link);
    return written.stored;
}
