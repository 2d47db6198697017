#include "console/description/value_packing.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kNibble = 4;
constexpr int kSeptet = 7;
constexpr int kOctet = 8;

constexpr std::uint32_t maskOf(int bits)
{
    return (1U << bits) - 1;
}

Bytes masked(ByteView bytes, int bits)
{
    Bytes result(bytes.begin(), bytes.end());
    for (std::uint8_t& byte : result)
        byte &= maskOf(bits);
    return result;
}

/// The number that has these digits. A digit that is too large spills into the one before it.
std::uint32_t joined(ByteView digits, int bitsPerDigit)
{
    std::uint32_t number = 0;
    for (const std::uint8_t digit : digits)
        number = number << bitsPerDigit | digit;
    return number;
}

/// The last `count` digits of the number.
Bytes split(std::uint32_t number, int bitsPerDigit, std::size_t count)
{
    Bytes digits(count);
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, number >>= bitsPerDigit)
        *digit = number & maskOf(bitsPerDigit);
    return digits;
}

Bytes joinedNibbles(ByteView nibbles)
{
    Bytes bytes;
    for (; nibbles.size() >= 2; nibbles = nibbles.subspan(2))
        bytes.push_back(static_cast<std::uint8_t>(nibbles[0] << kNibble | (nibbles[1] & maskOf(kNibble))));
    return bytes;
}

Bytes tenBits(ByteView bytes)
{
    return split(joined(bytes, kSeptet) & maskOf(10), kSeptet, bytes.size());
}

struct Lengths {
    std::size_t device;
    std::size_t value;
};

std::optional<Lengths> fixedLengthsOf(int type)
{
    switch (type) {
    case PackingType::FourNibbles:
        return Lengths{4, 2};
    case PackingType::TwoNibbles:
        return Lengths{2, 1};
    case PackingType::TenBits:
    case PackingType::FourteenBits:
        return Lengths{2, 2};
    case PackingType::TwentyOneBits:
        return Lengths{3, 3};
    case PackingType::TwentyEightBits:
        return Lengths{4, 4};
    default:
        return std::nullopt;
    }
}

Bytes unpacked(int type, ByteView device)
{
    switch (type) {
    case PackingType::FourNibbles:
    case PackingType::TwoNibbles:
    case PackingType::NibblePairs:
        return joinedNibbles(device);
    case PackingType::TenBits:
        return tenBits(device);
    case PackingType::FourteenBits:
        return split(joined(device, kSeptet) & maskOf(2 * kSeptet), kOctet, device.size());
    case PackingType::SevenBitBytes:
        return masked(device, kSeptet);
    case PackingType::TwentyOneBits:
    case PackingType::TwentyEightBits:
        return split(joined(masked(device, kSeptet), kSeptet), kOctet, device.size());
    default:
        return {device.begin(), device.end()};
    }
}

Bytes packed(int type, ByteView value)
{
    switch (type) {
    case PackingType::FourNibbles:
    case PackingType::TwoNibbles:
        return split(joined(value, kOctet), kNibble, 2 * value.size());
    case PackingType::TenBits:
        return tenBits(value);
    case PackingType::SevenBitBytes:
        return masked(value, kSeptet);
    case PackingType::FourteenBits:
    case PackingType::TwentyOneBits:
    case PackingType::TwentyEightBits:
        return split(joined(value, kOctet), kSeptet, value.size());
    default:
        return {value.begin(), value.end()};
    }
}

bool convert(int type, ByteView source, std::span<std::uint8_t> destination, std::size_t Lengths::*sourceForm,
             Bytes (*conversion)(int, ByteView))
{
    const auto lengths = fixedLengthsOf(type);
    const std::size_t needed = lengths ? (*lengths).*sourceForm : source.size();
    if (source.size() < needed)
        return false;
    const Bytes result = conversion(type, source.first(needed));
    if (destination.size() < result.size())
        return false;
    std::ranges::copy(result, destination.begin());
    return true;
}

} // namespace

bool unpackValue(int type, ByteView source, std::span<std::uint8_t> destination)
{
    return convert(type, source, destination, &Lengths::device, unpacked);
}

bool packValue(int type, ByteView source, std::span<std::uint8_t> destination)
{
    return convert(type, source, destination, &Lengths::value, packed);
}
