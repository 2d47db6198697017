#pragma once

#include "standins/instrument/memory.h"

#include <optional>

namespace instrument {

/// The whole memory as the bulk dumps that carry it, under device number 0: every frame of every memory in
/// the order of `model::memories()`, each between its header and its footer. So a host keeps the memory
/// between runs.
Bytes dumpsOf(const Memory& memory);

/// Nothing unless the bytes are such dumps of every frame, each sound and of its size, and nothing more.
std::optional<Memory> memoryFromDumps(ByteView dumps);

} // namespace instrument
