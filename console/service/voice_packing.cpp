/*
 * Translates between a voice in memory and its packed form by a list of runs, each a block's place
 * in the voice, its place in the image and its length.
 */
#include "console/service/voice_packing.h"

#include "console/description/blk_adrs.h"
#include "console/description/conversions.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"

std::optional<VoicePacking> VoicePacking::of(CPrmCtrl& map, const LibraryForm::Row& row, int category)
{
    // Measured on voice 0 as distances from its start, so that the runs can be applied to the
    // other voices of the category.
    const auto firstVoice = map.voiceBytes(category, 0);
    const auto blocks = map.blockAddresses().addresses(row.blockGroup);
    if (!firstVoice || blocks.empty())
        return std::nullopt;

    VoicePacking packing;
    for (const auto& [type, address] : blocks) {
        const auto parameter = map.blockTable().findParam(type, address);
        const auto block = map.voiceMemory().locateBlock(category, 0, address);
        if (!parameter || !block)
            return std::nullopt;
        // Leaves a gap before the block. With an offset of 2 and two blocks of 10 bytes, the runs
        // start at 2 and 14, and the packed size is 24.
        if (row.skipsOffsets)
            packing.m_packedSize += parameter->parameter->offset;
        packing.m_runs.push_back(
            {block->place.data() - firstVoice->data(), packing.m_packedSize, block->place.size()});
        packing.m_packedSize += std::ssize(block->place);
    }
    return packing;
}

void VoicePacking::pack(ByteView voice, std::span<std::uint8_t> packed) const
{
    // Gaps between runs are not written; they keep what the caller's buffer held.
    for (const Run& run : m_runs)
        std::ranges::copy(voice.subspan(run.inVoice, run.length), packed.begin() + run.inImage);
}

void VoicePacking::unpack(ByteView packed, std::span<std::uint8_t> voice) const
{
    for (const Run& run : m_runs)
        std::ranges::copy(packed.subspan(run.inImage, run.length), voice.begin() + run.inVoice);
}

bool VoicePacking::fitsDumps(ByteView packed) const
{
    return std::ranges::all_of(
        m_runs, [&](const Run& run) { return fitsMessage(packed.subspan(run.inImage, run.length)); });
}
