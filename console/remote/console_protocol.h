#pragma once

#include <array>
#include <cstdint>

/// The bytes that the Corvan console speaks.
namespace corvan {

/// A key from the console, a lamp to it.
inline constexpr std::uint8_t kNoteOn = 0x90;
inline constexpr std::uint8_t kPressed = 0x7F;
inline constexpr std::uint8_t kLit = 0x7F;
inline constexpr std::uint8_t kDark = 0x00;

/// An encoder: its controller, then the direction in the high half of the value and the step in the low.
inline constexpr std::uint8_t kControlChange = 0xB0;
inline constexpr std::uint8_t kFirstEncoder = 0x10;
inline constexpr std::uint8_t kEncoderDown = 0x40;
inline constexpr std::array<std::uint8_t, 5> kEncoderSteps{1, 4, 8, 12, 15};

/// A fader, on the channel of its number. It has ten bits, and its motor takes all fourteen.
inline constexpr std::uint8_t kPitchBend = 0xE0;
inline constexpr std::uint8_t kChannelMask = 0x0F;
inline constexpr int kMasterFader = 8;
inline constexpr int kMaxFaderPosition = 1023;
inline constexpr int kMaxPitchBend = 16383;

/// Text for the display: this header, the address of the first character, the characters and the end.
inline constexpr std::array<std::uint8_t, 6> kDisplayHeader{0xF0, 0x7D, 0x10, 0x4C, 0x00, 0x60};
inline constexpr std::uint8_t kEndOfExclusive = 0xF7;
inline constexpr int kDataBits = 7;
inline constexpr std::uint8_t kMaxData = 0x7F;

constexpr std::uint8_t lampValue(bool lit)
{
    return lit ? kLit : kDark;
}

} // namespace corvan
