#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// What the simulated instrument knows of itself. The generator in `definitions/` writes it from the tables
/// that also give the editor its definition files. Bytes are device bytes, written as hexadecimal digits.
namespace instrument::model {

/// 0xHHMMLL.
using Address = std::uint32_t;
using Hex = std::string_view;

/// One instance of a block, and so one dump.
struct Block {
    Address address; ///< Its low byte is 0.

    /// One byte for each parameter, reserved ones included: its size. They add up to the block's size.
    Hex parameterSizes;
};

/// The multi, a bank of stored voices, or the current voice of one kind.
struct Memory {
    std::uint8_t frame;            ///< The middle byte of its header and footer.
    std::span<const Block> blocks; ///< In the order of a dump.
    std::span<const Hex> contents; ///< At power-on: for each voice, or the one multi, its blocks joined.
};

/// When the parameter at `source` is set to `value`, the one at `target` takes `targetValue`. There is a row
/// for each value that a link sets without the editor sending it.
struct Link {
    Address source;
    Hex value;
    Address target;
    Hex targetValue;
};

/// A value that a part takes over from the voice that it selects.
struct Copy {
    Address voiceParameter;
    std::uint8_t partParameter; ///< The low byte of 37 pp ll.
    std::uint8_t size;
};

struct Bank {
    std::uint8_t msb;
    std::uint8_t lsb;
    std::uint8_t frame; ///< Of the memory that holds its voices.
    std::span<const Copy> copies;
};

/// Only parts with the same key may have the arpeggio flag set. Both are low bytes of 37 pp ll.
struct ExclusiveFlag {
    std::uint8_t flag;
    std::uint8_t key;
};

std::span<const Memory> memories();
std::span<const Link> links();
std::span<const Bank> banks();
ExclusiveFlag exclusiveFlag();

} // namespace instrument::model
