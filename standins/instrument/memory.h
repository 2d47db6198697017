#pragma once

#include "platform/bytes.h"
#include "standins/instrument/model.h"

#include <map>

namespace instrument {

// The frames of the memories that can be edited.
inline constexpr std::uint8_t kMultiFrame = 0x60;
inline constexpr std::uint8_t kNormalVoiceFrame = 0x0F;
inline constexpr std::uint8_t kDrumVoiceFrame = 0x2F;
inline constexpr std::uint8_t kPluginVoiceFrame = 0x1F;

/// The frame of voice category 0; the other categories follow.
inline constexpr std::uint8_t kFirstBankFrame = 0x40;

/// One multi or voice: its blocks by address.
using Patch = std::map<model::Address, Bytes>;

/// Everything that the instrument stores, and the changes that it makes there by itself.
class Memory {
public:
    /// The state at power-on.
    Memory();

    /// Null when the frame has no such number. The multi and the current voices are number 0.
    Patch* patch(std::uint8_t frame, int number);
    const Patch* patch(std::uint8_t frame, int number) const;
    Patch& multi() { return *patch(kMultiFrame, 0); }

    /// In the order of a dump; none for an unknown frame.
    static std::span<const model::Block> blocksOf(std::uint8_t frame);

    /// The block of the multi or of a current voice that starts at the address; else null.
    Bytes* editableBlock(model::Address address);

    /// Stores one whole parameter, with all that follows from it. False for anything else.
    bool setParameter(model::Address address, ByteView value);

    /// Empty unless all of the bytes lie in one block.
    static std::span<std::uint8_t> bytesAt(Patch& patch, model::Address address, std::size_t count);

private:
    std::uint8_t& partByte(int part, std::uint8_t offset);
    void followLinks(model::Address source, ByteView value);
    void takeOverVoice(int part);
    void keepFlagExclusive(int part, std::uint8_t changedOffset);

    std::map<std::uint8_t, std::vector<Patch>> m_patches;
};

} // namespace instrument
