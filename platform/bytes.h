#pragma once

#include <cstdint>
#include <span>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

/// Someone else's bytes; valid only during the call that they are passed to.
using ByteView = std::span<const std::uint8_t>;
