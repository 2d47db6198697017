/*
 * Converts ids to and from their braced text. Parsing relies on formatting: the scanned id is
 * written out again and must equal the input.
 */
#include "platform/guid.h"

#include <cinttypes>
#include <cstdio>

std::string toString(const GUID& id)
{
    const auto& tail = id.data4;
    std::array<char, sizeof "{00000000-0000-0000-0000-000000000000}"> text{};
    // The first two bytes of the tail form the fourth group, the other six the fifth.
    std::snprintf(text.data(), text.size(), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1,
                  id.data2, id.data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
    return text.data();
}

std::optional<GUID> parseGuid(std::string_view text)
{
    // Groups that the scan does not reach stay 0, so a shortened text fails the comparison below.
    std::uint32_t first = 0;
    std::uint16_t second = 0;
    std::uint16_t third = 0;
    std::uint16_t fourth = 0;
    std::uint64_t fifth = 0;
    std::sscanf(std::string(text).c_str(), "{%8" SCNx32 "-%4" SCNx16 "-%4" SCNx16 "-%4" SCNx16 "-%12" SCNx64,
                &first, &second, &third, &fourth, &fifth);

    // Writing the id again finds whatever the scan missed or tolerated.
    const GUID id = makeGuid(first, second, third, fourth, fifth);
    // Lower-case digits scan well but come back in upper case, so they are refused.
    return toString(id) == text ? std::optional(id) : std::nullopt;
}
