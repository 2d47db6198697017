#pragma once

#include "platform/export.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A 128-bit id of an interface, class, port, property or notification. The default is the null id.
struct GUID {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;

/// Builds an id from the five groups of its text form.
constexpr GUID makeGuid(std::uint32_t first, std::uint16_t second, std::uint16_t third, std::uint16_t fourth,
                        std::uint64_t fifth)
{
    GUID id{first, second, third, {}};
    std::uint64_t tail = std::uint64_t{fourth} << 48 | fifth;
    for (auto byte = id.data4.rbegin(); byte != id.data4.rend(); ++byte, tail >>= 8)
        *byte = static_cast<std::uint8_t>(tail);
    return id;
}

/// The id in braces, in upper-case hexadecimal.
KVPLATFORM_EXPORT std::string toString(const GUID& id);

/// Accepts exactly what `toString` gives.
KVPLATFORM_EXPORT std::optional<GUID> parseGuid(std::string_view text);
