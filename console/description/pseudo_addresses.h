#pragma once

#include "console/description/address.h"

/// The addresses of the editor's own switches, which no block holds.
namespace pseudo {

inline constexpr int kSwitchBlock = 1;
inline constexpr int kPartBitBlock = 2;

// The low bytes of `kSwitchBlock`.
inline constexpr int kMute = 0;
inline constexpr int kSolo = 1;
inline constexpr int kMaskBit = 2;

constexpr bool holds(const Address& address)
{
    return address.high() == kSwitchBlock || address.high() == kPartBitBlock;
}

constexpr Address mute(int part)
{
    return {kSwitchBlock, part, kMute};
}

constexpr Address solo(int part)
{
    return {kSwitchBlock, part, kSolo};
}

constexpr Address maskBit(int bit)
{
    return {kSwitchBlock, bit, kMaskBit};
}

constexpr Address partBit(int part, int bit)
{
    return {kPartBitBlock, part, bit};
}

} // namespace pseudo
