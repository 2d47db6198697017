/*
 * Translates between the map's device bytes and the plain integers that the console calculates
 * with, decoding on the way in, encoding on the way out, and answering an empty optional when a
 * step fails.
 */
#include "console/remote/map_access.h"

#include "console/description/conversions.h"
#include "console/description/prm_ctrl.h"

namespace {

std::optional<int> decoded(const CPrmCtrl& map, const PARAM_REF& ref, ByteView deviceBytes)
{
    const auto bytes = map.decodeValue(ref.midiFormat, ref.address, deviceBytes);
    return bytes ? std::optional(bigEndianValue(*bytes)) : std::nullopt;
}

} // namespace

int bigEndianValue(ByteView bytes)
{
    return bytesToValue(bytes);
}

std::optional<int> currentValue(const CPrmCtrl& map, const PARAM_REF& ref)
{
    // The fallback bytes are a temporary that lives only until this statement ends, so the view
    // passed on must not be kept.
    return decoded(map, ref, map.readParamBytes(ref.midiFormat, ref.address).value_or(Bytes()));
}

std::optional<int> defaultValue(const CPrmCtrl& map, const PARAM_REF& ref)
{
    return decoded(map, ref, map.defaultBytesPointer(ref.midiFormat, ref.address));
}

std::optional<ValueRange> valueRange(const CPrmCtrl& map, const PARAM_REF& ref)
{
    const auto lowest = map.minValue(ref.midiFormat, ref.address);
    const auto highest = map.maxValue(ref.midiFormat, ref.address);
    // One bound without the other is no range.
    if (!lowest || !highest)
        return std::nullopt;
    return ValueRange{bigEndianValue(*lowest), bigEndianValue(*highest)};
}

std::optional<WriteResult> writeEncodedValue(CPrmCtrl& map, const PARAM_REF& ref, int value)
{
    const auto info = map.paramInfo(ref.midiFormat, ref.address);
    if (!info)
        return std::nullopt;
    const auto bytes = map.encodeValue(ref.midiFormat, ref.address, valueToBytes(value, info->byteCount));
    // Everything that can be refused is tested before the write, so an empty answer means that the
    // map is unchanged. The value is not compared with `valueRange` here.
    if (!bytes || map.paramBytes(ref.midiFormat, ref.address).empty())
        return std::nullopt;
    return map.writeParam(ref.midiFormat, ref.address, *bytes, kConsoleWrite);
}
