#pragma once

#include "platform/bytes.h"
#include "standins/instrument/model.h"

#include <optional>

/// The instrument's system-exclusive messages. Written apart from the editor's templates on purpose, so that
/// a mistake in one shows against the other.
namespace instrument::wire {

using model::Address;

inline constexpr std::uint8_t kDataMask = 0x7F;

// High address bytes with a meaning of their own.
inline constexpr std::uint8_t kHeader = 0x0E;
inline constexpr std::uint8_t kFooter = 0x0F;
inline constexpr std::uint8_t kSpecialRequest = 0x12;

constexpr Address address(int high, int mid, int low)
{
    return static_cast<Address>(high << 16 | mid << 8 | low);
}

constexpr std::uint8_t high(Address address)
{
    return static_cast<std::uint8_t>(address >> 16);
}

constexpr std::uint8_t mid(Address address)
{
    return static_cast<std::uint8_t>(address >> 8);
}

constexpr std::uint8_t low(Address address)
{
    return static_cast<std::uint8_t>(address);
}

struct Message {
    enum class Kind { NotForUs, IdentityRequest, ParameterChange, Request, Dump };

    Kind kind = Kind::NotForUs;
    Address address = 0;
    ByteView data = {};
    const char* flaw = nullptr; ///< What is wrong with it, or null.
};

/// The result points into `bytes`.
Message parse(ByteView bytes, int deviceNumber);

/// `count` replaces the true byte count.
Bytes dump(int deviceNumber, Address address, ByteView data, std::optional<int> count = {});

Bytes identityReply(int deviceNumber);

} // namespace instrument::wire
