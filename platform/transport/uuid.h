/*
 * Converts between `GUID` and `QUuid` field by field, so that each direction undoes the other.
 */
#pragma once

#include "platform/guid.h"

#include <QUuid>

constexpr QUuid toQUuid(const GUID& id)
{
    const auto& tail = id.data4;
    return {id.data1, id.data2, id.data3, tail[0], tail[1], tail[2],
            tail[3],  tail[4],  tail[5],  tail[6], tail[7]};
}

constexpr GUID toGuid(const QUuid& id)
{
    return {id.data1, id.data2, id.data3, std::to_array(id.data4)};
}
