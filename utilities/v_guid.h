#pragma once

#include "platform/guid.h"

/// An id that can be written as its eleven fields. Goes wherever a `GUID` does.
struct V_GUID : GUID {
    constexpr V_GUID() = default;

    constexpr V_GUID(const GUID& id)
        : GUID(id)
    {}

    constexpr V_GUID(std::uint32_t first, std::uint16_t second, std::uint16_t third, std::uint8_t byte0,
                     std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3, std::uint8_t byte4,
                     std::uint8_t byte5, std::uint8_t byte6, std::uint8_t byte7)
        : GUID{first, second, third, {byte0, byte1, byte2, byte3, byte4, byte5, byte6, byte7}}
    {}
};
static_assert(sizeof(V_GUID) == sizeof(GUID));
