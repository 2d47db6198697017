#pragma once

#include "console/description/block.h"

/// Where one instance of a parameter lives. Valid until its map is opened again; used under the map's lock.
/// The block table hands out only places that lie inside the images.
struct ParamPlace {
    BLK* block = nullptr;
    BLKPRM* parameter = nullptr;
    int instance = 0;

    const BLKADRINFO& group() const { return block->groups[parameter->group]; }

    /// Of the value's first byte in the block's images.
    int position() const { return parameter->offset + group().stride * instance; }

    std::span<std::uint8_t> currentValue() const { return valueIn(block->currentImage); }
    std::span<std::uint8_t> defaultValue() const { return valueIn(block->defaultImage); }

private:
    std::span<std::uint8_t> valueIn(Bytes& image) const
    {
        return std::span(image).subspan(position(), parameter->byteCount);
    }
};
