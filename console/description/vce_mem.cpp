#include "console/description/vce_mem.h"

#include "console/description/midi_format.h"
#include "console/description/plug_in_board_blk.h"
#include "console/description/prm_ctrl.h"

#include <cstring>

namespace {

constexpr int kMaxCategoryName = 63;

/// The two may overlap.
void overwrite(std::span<std::uint8_t> destination, ByteView source)
{
    if (!destination.empty())
        std::memmove(destination.data(), source.data(), destination.size());
}

/// `length` bytes of an image from the place on, unless they pass the end of its instance.
std::optional<std::span<std::uint8_t>> bytesFrom(const ParamPlace& place, int length, Bytes BLK::*image)
{
    if (place.parameter->offset + length > place.block->lineCount)
        return std::nullopt;
    return sliceOf(place.block->*image, place.position(), length);
}

/// A run of bytes in a block image, and where it stands in a voice.
struct VoicePiece {
    std::span<std::uint8_t> image;
    int offset;
};

/// All the pieces or none, so that a voice is never moved in part. An item that names no parameter has none.
std::optional<std::vector<VoicePiece>> piecesOf(const VCEMEM_INFO& category, CEditorBlk& blocks,
                                                Bytes BLK::*image)
{
    std::vector<VoicePiece> pieces;
    for (const VCEMEM_ADRS& item : category.items) {
        const auto place = blocks.findParam(item.type, item.address);
        if (!place)
            continue;
        const auto bytes = bytesFrom(*place, item.length, image);
        if (!bytes)
            return std::nullopt;
        pieces.push_back({*bytes, item.offset});
    }
    return pieces;
}

} // namespace

void CVceMem::setup(CEditorBlk& blocks, const CMidiFormat& formats, CPrmCtrl& map)
{
    m_blocks = &blocks;
    m_formats = &formats;
    m_map = &map;
}

void CVceMem::clear()
{
    m_categories.clear();
    m_duplicates.clear();
    m_templates.clear();
    m_compareBuffer.clear();
}

const VCEMEM_INFO* CVceMem::categoryRecord(int category) const
{
    return elementAt(m_categories, category);
}

std::optional<CategorySummary> CVceMem::categoryInfo(int category) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    if (!record)
        return std::nullopt;
    return CategorySummary{record->name.left(kMaxCategoryName), record->voiceType, record->voiceCount,
                           record->edit, record->nameLength};
}

std::optional<ByteView> CVceMem::initialVoiceImage(int category) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    if (!record || record->initialImage.empty())
        return std::nullopt;
    return record->initialImage;
}

bool CVceMem::isMemoryAddress(int category, const Address& address) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    return record && record->memoryArea.maximumSize != 0 && address == record->memoryArea.address
           && std::ssize(address) == m_formats->addressLength(record->memoryArea.type);
}

int CVceMem::voiceSize(int category) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    return record ? record->voiceSize : 0;
}

const Bytes* CVceMem::storedVoice(int category, int voice) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    return record ? elementAt(record->voices, voice) : nullptr;
}

Bytes* CVceMem::storedVoice(int category, int voice)
{
    VCEMEM_INFO* record = elementAt(m_categories, category);
    return record ? elementAt(record->voices, voice) : nullptr;
}

std::optional<ByteView> CVceMem::voiceBytes(int category, int voice) const
{
    const Bytes* bytes = storedVoice(category, voice);
    return bytes ? std::optional<ByteView>(*bytes) : std::nullopt;
}

std::span<std::uint8_t> CVceMem::voiceStorage(int category, int voice)
{
    Bytes* bytes = storedVoice(category, voice);
    return bytes ? std::span(*bytes) : std::span<std::uint8_t>();
}

bool CVceMem::setVoiceBytes(int sourceCategory, ByteView bytes, int category, int voice)
{
    Bytes* target = storedVoice(category, voice);
    if (!categoryRecord(sourceCategory) || !target || bytes.size() != target->size())
        return false;
    overwrite(*target, bytes);
    resolveNameClash(category, voice);
    return true;
}

bool CVceMem::initVoice(int category, int voice)
{
    Bytes* target = storedVoice(category, voice);
    if (!target)
        return false;
    if (const auto image = initialVoiceImage(category))
        overwrite(*target, *image);

    const QString name = voiceName(category, voice);
    const int shortLength = m_categories[category].defaultNameLength;
    if (shortLength >= 0 && shortLength < name.size())
        setVoiceName(category, voice, name.left(shortLength));
    resolveNameClash(category, voice);
    return true;
}

bool CVceMem::moveVoices(int category, int first, int target, int count)
{
    VCEMEM_INFO* record = elementAt(m_categories, category);
    if (!record || !sliceOf(record->voices, first, count) || !sliceOf(record->voices, target, 0))
        return false;
    const auto voices = record->voices.begin();
    if (target < first)
        std::rotate(voices + target, voices + first, voices + first + count);
    else if (target > first + count)
        std::rotate(voices + first, voices + first + count, voices + target);
    return true;
}

bool CVceMem::gather(const VCEMEM_INFO& category, Bytes& out) const
{
    const auto pieces = piecesOf(category, *m_blocks, &BLK::currentImage);
    if (!pieces)
        return false;
    out.resize(category.voiceSize);
    for (const auto& [image, offset] : *pieces)
        std::ranges::copy(image, out.begin() + offset);
    return true;
}

bool CVceMem::spread(const VCEMEM_INFO& category, ByteView voice, Bytes BLK::*image)
{
    const auto pieces = piecesOf(category, *m_blocks, image);
    if (!pieces || std::ssize(voice) != category.voiceSize)
        return false;
    for (const VoicePiece& piece : *pieces)
        overwrite(piece.image, voice.subspan(piece.offset));
    return true;
}

void CVceMem::copyDuplicates()
{
    for (const VCEMEM_DUPLICATE_ADRS& pair : m_duplicates) {
        const auto first = m_blocks->findParam(pair.type, pair.first);
        const auto second = m_blocks->findParam(pair.type, pair.second);
        if (!first || !second)
            continue;
        for (const auto image : {&BLK::currentImage, &BLK::storedImage}) {
            const auto destination = bytesFrom(*first, first->block->lineCount, image);
            const auto source = bytesFrom(*second, first->block->lineCount, image);
            if (destination && source)
                overwrite(*destination, *source);
        }
    }
}

bool CVceMem::storeEditBuffer(int category, int voice)
{
    Bytes* target = storedVoice(category, voice);
    return target && gather(m_categories[category], *target);
}

bool CVceMem::loadVoiceToEditBuffer(int category, int voice, bool allImages)
{
    const Bytes* source = storedVoice(category, voice);
    if (!source || !spread(m_categories[category], *source, &BLK::currentImage))
        return false;
    if (allImages) {
        spread(m_categories[category], *source, &BLK::defaultImage);
        spread(m_categories[category], *source, &BLK::storedImage);
    }
    copyDuplicates();
    return true;
}

bool CVceMem::editBufferImage(int category, Bytes& out) const
{
    const VCEMEM_INFO* record = categoryRecord(category);
    return record && gather(*record, out);
}

bool CVceMem::setEditBufferImage(int category, ByteView image)
{
    const VCEMEM_INFO* record = categoryRecord(category);
    return record && record->current == 0 && spread(*record, image, &BLK::currentImage);
}

const VCEMEM_INFO* CVceMem::editBufferCategory() const
{
    return m_map ? categoryRecord(m_map->editBufferSource().category) : nullptr;
}

void CVceMem::backupEditBuffer(Bytes* target, bool withBoards)
{
    const VCEMEM_INFO* category = editBufferCategory();
    Bytes backup;
    if (!category || !gather(*category, backup))
        return;
    if (Bytes boardData; withBoards && m_map->boards().boardData(boardData))
        backup.insert(backup.end(), boardData.begin(), boardData.end());
    (target ? *target : m_compareBuffer) = std::move(backup);
}

void CVceMem::restoreEditBuffer(const Bytes* source, bool withBoards)
{
    const VCEMEM_INFO* category = editBufferCategory();
    const ByteView backup = source ? *source : m_compareBuffer;
    if (!category
        || backup.size() != category->voiceSize + (withBoards ? m_map->boards().boardDataSize() : 0))
        return;
    if (withBoards)
        m_map->selectPluginBoard(CPrmCtrl::kNoBoard, false);
    if (spread(*category, backup.first(category->voiceSize), &BLK::currentImage) && withBoards)
        m_map->boards().setBoardData(backup.subspan(category->voiceSize));
}

std::optional<CVceMem::Position> CVceMem::positionOf(const VCEMEM_INFO& category,
                                                     const Address& address) const
{
    // Dumps and files name whole blocks, and a drum voice has hundreds: try the item that starts there first.
    const auto exact = std::ranges::find(category.items, address, &VCEMEM_ADRS::address);
    for (const VCEMEM_ADRS& item :
         std::span(exact == category.items.end() ? category.items.begin() : exact, category.items.end())) {
        const auto wanted = m_blocks->findParam(item.type, address);
        const auto start = wanted ? m_blocks->findParam(item.type, item.address) : std::nullopt;
        if (!start || start->block != wanted->block || start->instance != wanted->instance)
            continue;
        const int distance = wanted->position() - start->position();
        const int valueLength = wanted->parameter->byteCount;
        if (distance >= 0 && distance + valueLength <= item.length)
            return Position{item.offset + distance, item.length - distance, item.length, valueLength};
    }
    return std::nullopt;
}

std::optional<VoiceBlock> CVceMem::locateBlock(int category, int voice, const Address& address)
{
    Bytes* bytes = storedVoice(category, voice);
    const auto at = bytes ? positionOf(m_categories[category], address) : std::nullopt;
    if (!at)
        return std::nullopt;
    return VoiceBlock{std::span(*bytes).subspan(at->offset, at->length), at->blockLength, at->valueLength};
}

std::optional<VoiceBlock> CVceMem::getBlock(int category, int voice, const Address& address,
                                            std::optional<int> compareLength)
{
    const auto block = locateBlock(category, voice, address);
    const ByteView addressBytes(address);
    const auto front = compareLength ? sliceOf(addressBytes, 0, *compareLength) : std::nullopt;
    if (block || !front)
        return block;
    for (const VCEMEM_DUPLICATE_ADRS& pair : m_duplicates) {
        if (front->size() <= pair.first.size()
            && std::equal(front->begin(), front->end(), pair.first.begin()))
            return locateBlock(category, voice, pair.second);
    }
    return std::nullopt;
}

bool CVceMem::putBlock(int category, int voice, const Address& address, ByteView bytes)
{
    return storeBlock(category, voice, address, bytes);
}

bool CVceMem::storeBlock(int category, int voice, const Address& address, ByteView bytes, bool* changed)
{
    const auto block = locateBlock(category, voice, address);
    if (!block || std::ssize(block->place) != block->blockLength || std::ssize(bytes) < block->blockLength)
        return false;
    if (changed)
        *changed = !std::ranges::equal(block->place, bytes.first(block->blockLength));
    overwrite(block->place, bytes);
    return true;
}

Address CVceMem::mapDuplicateAddress(int type, const Address& address, bool reverse) const
{
    for (const VCEMEM_DUPLICATE_ADRS& pair : m_duplicates) {
        if (pair.type == type && (reverse ? pair.second : pair.first) == address)
            return reverse ? pair.first : pair.second;
    }
    return address;
}
