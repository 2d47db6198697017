#pragma once

#include "console/export.h"
#include "platform/bytes.h"

/// The MIDI-safe forms in which the instrument keeps a value. Any other assign type keeps it as it is.
namespace PackingType {
enum : int {
    FourNibbles = 1, ///< For two value bytes.
    TwoNibbles = 2,  ///< For one value byte.
    TenBits = 3,     ///< Seven bits to the byte on both sides.
    FourteenBits = 4,
    SevenBitBytes = 5,
    NibblePairs = 6, ///< Joined when unpacked, but only copied when packed.
    TwentyOneBits = 7,
    TwentyEightBits = 8,
};
} // namespace PackingType

// Both fill the destination from its front and leave the rest of it alone; it may be the source itself. They
// answer false, and write nothing, when either is too short for the type.

/// Device bytes to value bytes.
KVCONSOLE_EXPORT bool unpackValue(int type, ByteView source, std::span<std::uint8_t> destination);

/// Value bytes to device bytes.
KVCONSOLE_EXPORT bool packValue(int type, ByteView source, std::span<std::uint8_t> destination);
