/*
 * Holds the instrument's patches as bytes, decoded from the model's hexadecimal text, and applies
 * parameter changes to them. Each frame has its numbered patches, and each patch finds its blocks
 * by their start address. A change is taken only if it matches a whole parameter of an editable
 * frame, and goes into that kind's patch 0. It can then spread: to linked parameters, from a
 * stored voice into a part, and to a flag that parts with different keys may not share.
 */
#include "standins/instrument/memory.h"

#include "standins/instrument/wire.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <utility>

namespace instrument {
namespace {

constexpr std::uint8_t kEditableFrames[] = {kMultiFrame, kNormalVoiceFrame, kDrumVoiceFrame,
                                            kPluginVoiceFrame};

constexpr std::uint8_t kPartBlock = 0x37;
constexpr int kPartCount = 16;
constexpr std::uint8_t kBankMsb = 0x00;
constexpr std::uint8_t kBankLsb = 0x01;
constexpr std::uint8_t kProgram = 0x02;
constexpr std::uint8_t kArpeggioBit = 0x02;

Bytes decode(model::Hex hex)
{
    // Two digits make a byte, so "7F0A" gives 127 and 10.
    Bytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        std::from_chars(&hex[2 * i], &hex[2 * i] + 2, bytes[i], 16);
    return bytes;
}

std::vector<Patch> powerOn(const model::Memory& memory)
{
    std::vector<Patch> patches(memory.contents.size());
    std::size_t start = 0;
    for (const model::Block& block : memory.blocks) {
        const Bytes sizes = decode(block.parameterSizes);
        // A patch's text holds its blocks end to end in the order of `memory.blocks`. Parameter
        // sizes 1, 1 and 2 take digits 0 to 7, and the next block starts at digit 8.
        const std::size_t digits = 2 * std::accumulate(sizes.begin(), sizes.end(), std::size_t{0});
        for (std::size_t number = 0; number < patches.size(); ++number)
            patches[number][block.address] = decode(memory.contents[number].substr(start, digits));
        start += digits;
    }
    return patches;
}

model::Address blockStart(model::Address address)
{
    return address - wire::low(address);
}

bool isParameter(std::uint8_t frame, model::Address address, std::size_t size)
{
    const auto blocks = Memory::blocksOf(frame);
    const auto block = std::ranges::find(blocks, blockStart(address), &model::Block::address);
    if (block == blocks.end())
        return false;

    int offset = 0;
    // With sizes 1, 2 and 1 the parameters start at 0, 1 and 3. Offset 1 passes only with two
    // bytes, and offset 2 never does, as it lies inside a parameter.
    for (const std::uint8_t parameterSize : decode(block->parameterSizes)) {
        if (offset == wire::low(address))
            return size == parameterSize;
        offset += parameterSize;
    }
    return false;
}

} // namespace

Memory::Memory()
{
    for (const model::Memory& memory : model::memories())
        m_patches[memory.frame] = powerOn(memory);
}

Patch* Memory::patch(std::uint8_t frame, int number)
{
    // Casting the const away is allowed because the object it is called on here is not const.
    return const_cast<Patch*>(std::as_const(*this).patch(frame, number));
}

const Patch* Memory::patch(std::uint8_t frame, int number) const
{
    const auto found = m_patches.find(frame);
    const bool exists = found != m_patches.end() && number >= 0 && number < std::ssize(found->second);
    return exists ? &found->second[number] : nullptr;
}

std::span<const model::Block> Memory::blocksOf(std::uint8_t frame)
{
    const auto memories = model::memories();
    const auto found = std::ranges::find(memories, frame, &model::Memory::frame);
    return found == memories.end() ? std::span<const model::Block>() : found->blocks;
}

Bytes* Memory::editableBlock(model::Address address)
{
    for (const std::uint8_t frame : kEditableFrames) {
        // Needs at least one patch in every editable frame, as the pointer is not tested. The
        // first frame that has the block wins.
        Patch& edited = *patch(frame, 0);
        if (const auto block = edited.find(address); block != edited.end())
            return &block->second;
    }
    return nullptr;
}

bool Memory::setParameter(model::Address address, ByteView value)
{
    if (std::ranges::none_of(kEditableFrames,
                             [&](auto frame) { return isParameter(frame, address, value.size()); }))
        return false;

    // The check above has found the block, so the pointer is not tested again. The value must be
    // stored before the steps below, which read it back from memory.
    std::ranges::copy(value, editableBlock(blockStart(address))->begin() + wire::low(address));
    followLinks(address, value);
    if (wire::high(address) == kPartBlock && wire::mid(address) < kPartCount) {
        // Bank bytes alone change no voice; the program byte does, with the bank as it stands
        // then. So a sender has to set the bank first.
        if (wire::low(address) == kProgram)
            takeOverVoice(wire::mid(address));
        keepFlagExclusive(wire::mid(address), wire::low(address));
    }
    return true;
}

std::span<std::uint8_t> Memory::bytesAt(Patch& patch, model::Address address, std::size_t count)
{
    const auto block = patch.find(blockStart(address));
    // Four bytes at offset 6 need a block of at least 10; otherwise the span is empty.
    if (block == patch.end() || wire::low(address) + count > block->second.size())
        return {};
    return std::span(block->second).subspan(wire::low(address), count);
}

std::uint8_t& Memory::partByte(int part, std::uint8_t offset)
{
    return multi().at(wire::address(kPartBlock, part, 0)).at(offset);
}

void Memory::followLinks(model::Address source, ByteView value)
{
    for (const model::Link& link : model::links()) {
        if (link.source != source || !std::ranges::equal(decode(link.value), value))
            continue;
        const Bytes linked = decode(link.targetValue);
        const auto target = bytesAt(multi(), link.target, linked.size());
        // Copies nothing when the target is empty. Writing the bytes directly also means that one
        // link does not set off another.
        std::copy_n(linked.begin(), target.size(), target.begin());
    }
}

void Memory::takeOverVoice(int part)
{
    const auto banks = model::banks();
    const auto bank = std::ranges::find_if(banks, [&](const model::Bank& candidate) {
        return candidate.msb == partByte(part, kBankMsb) && candidate.lsb == partByte(part, kBankLsb);
    });
    // The program byte is the patch number in the bank's frame. An unknown bank or a number past
    // the last patch leaves the part's other settings as they are.
    Patch* voice = bank == banks.end() ? nullptr : patch(bank->frame, partByte(part, kProgram));
    if (!voice)
        return;

    for (const model::Copy& copy : bank->copies) {
        std::ranges::copy(bytesAt(*voice, copy.voiceParameter, copy.size),
                          &partByte(part, copy.partParameter));
        // A copied flag or key has to obey the same rule as one set directly.
        keepFlagExclusive(part, copy.partParameter);
    }
}

// A part that is switched on pushes the parts with another key out; a part that changes its key leaves.
void Memory::keepFlagExclusive(int part, std::uint8_t changedOffset)
{
    const auto [flag, key] = model::exclusiveFlag();
    if ((changedOffset != flag && changedOffset != key) || !(partByte(part, flag) & kArpeggioBit))
        return;

    // Say parts 0 and 1 are on with key 5. Switching on part 2 with key 7 clears the bit in both;
    // changing part 1's key to 7 instead clears it in part 1 alone. Parts with equal keys stay on
    // together, which also spares the part from its own comparison.
    for (int other = 0; other < kPartCount; ++other) {
        if ((partByte(other, flag) & kArpeggioBit) && partByte(other, key) != partByte(part, key))
            partByte(changedOffset == flag ? other : part, flag) &= ~kArpeggioBit;
    }
}

} // namespace instrument
