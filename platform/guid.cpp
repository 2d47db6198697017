#include "platform/guid.h"

#include <cstdio>

std::string toString(const GUID& id)
{
    const auto& tail = id.data4;
    std::array<char, sizeof "{00000000-0000-0000-0000-000000000000}"> text{};
    std::snprintf(text.data(), text.size(), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1,
                  id.data2, id.data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
    return text.data();
}
