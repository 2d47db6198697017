#pragma once

#include "platform/bytes.h"

#include <algorithm>
#include <array>
#include <compare>
#include <initializer_list>

/// The address bytes of a system-exclusive message: high, middle and low for this instrument. The definition
/// file chooses the length. The default has no bytes and names nothing.
class Address {
public:
    static constexpr std::size_t kMaxLength = 8;

    constexpr Address() = default;

    /// Keeps the low byte of each number.
    constexpr Address(int high, int mid, int low)
        : m_bytes{static_cast<std::uint8_t>(high), static_cast<std::uint8_t>(mid),
                  static_cast<std::uint8_t>(low)}
        , m_length(3)
    {}

    /// Takes at most `kMaxLength` bytes.
    constexpr explicit Address(ByteView bytes)
        : m_length(static_cast<std::uint8_t>(std::min(bytes.size(), kMaxLength)))
    {
        std::ranges::copy(bytes.first(m_length), m_bytes.begin());
    }

    constexpr std::size_t size() const { return m_length; }
    constexpr bool empty() const { return m_length == 0; }
    constexpr const std::uint8_t* begin() const { return m_bytes.data(); }
    constexpr const std::uint8_t* end() const { return m_bytes.data() + m_length; }

    /// 0 past the end.
    constexpr std::uint8_t operator[](std::size_t position) const
    {
        return position < m_length ? m_bytes[position] : 0;
    }

    /// Keeps the low byte of the value. Does nothing past the end.
    constexpr void set(std::size_t position, int value)
    {
        if (position < m_length)
            m_bytes[position] = static_cast<std::uint8_t>(value);
    }

    constexpr std::uint8_t high() const { return (*this)[0]; }
    constexpr std::uint8_t mid() const { return (*this)[1]; }
    constexpr std::uint8_t low() const { return (*this)[2]; }

    friend constexpr auto operator<=>(const Address&, const Address&) = default;

private:
    std::array<std::uint8_t, kMaxLength> m_bytes{};
    std::uint8_t m_length = 0;
};

/// An address with the MIDI type whose blocks and formats give it its meaning.
struct TypedAddress {
    int type = 0;
    Address address;

    friend constexpr bool operator==(const TypedAddress&, const TypedAddress&) = default;
};
