#pragma once

#include "console/description/address.h"

/// The few parameters of the multi that the code itself must know.
namespace multi {

/// The MIDI type of every parameter that the memory API reaches.
inline constexpr int kType = 0;

/// The voice that the multi is kept as while it is saved or sent.
inline constexpr int kCategory = 0;
inline constexpr int kVoice = 0;

inline constexpr int kPartCount = 16;
inline constexpr int kPartBlock = 0x37;

// The low bytes of `kPartBlock`.
inline constexpr int kBankMsb = 0x00;
inline constexpr int kBankLsb = 0x01;
inline constexpr int kProgram = 0x02;
inline constexpr int kFirstSwitchByte = 0x1F;
inline constexpr int kLastSwitchByte = 0x21;
inline constexpr int kGoverning = 0x27; ///< While it has no display style, some switches mean nothing.

constexpr Address ofPart(int part, int offset)
{
    return {kPartBlock, part, offset};
}

} // namespace multi
