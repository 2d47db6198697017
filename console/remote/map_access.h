#pragma once

// The console's parameters as numbers of the map. What the map does not have answers nothing.

#include "console/description/param_write.h"
#include "console/remote/param_ref.h"

#include <optional>

class CPrmCtrl;

/// The console shows its own edits itself.
inline constexpr WriteOptions kConsoleWrite{.applyLinks = true, .transmit = true, .noHook = true};

struct ValueRange {
    int lowest = 0;
    int highest = 0;
};

/// The bytes as one number, the most significant first.
int bigEndianValue(ByteView bytes);

std::optional<int> currentValue(const CPrmCtrl& map, const PARAM_REF& ref);
std::optional<int> defaultValue(const CPrmCtrl& map, const PARAM_REF& ref);
std::optional<ValueRange> valueRange(const CPrmCtrl& map, const PARAM_REF& ref);

/// Stores the value and sends it to the instrument.
std::optional<WriteResult> writeEncodedValue(CPrmCtrl& map, const PARAM_REF& ref, int value);
