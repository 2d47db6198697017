/*
 * Turns voices from memory, from the edit buffer's images or from an import into an ordered list
 * of MIDI messages. Each entry point looks up the table item for the voice type or bank, and
 * queueFrame puts the header and hooter dumps round the blocks that a callback queues. Single
 * voices are preceded by an edit buffer select, where the tables give one. Bulk dumps and captured
 * parameter changes all end in queue, whose false answer for an empty message travels back through
 * the callbacks. The order of the calls is the order of the messages, which stay here until the
 * caller takes them.
 */
#include "console/service/dump_builder.h"

#include "console/description/blk_adrs.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"
#include "console/service/bulk.h"

namespace {

constexpr int kControlDumpType = 0;

/// The values of `BulkTables::editBufferSelectMode`: what the list is indexed by.
constexpr int kSelectByVoiceType = 0;
constexpr int kSelectByCategory = 1;

// Expands the address ranges in table order and gives each address the type of its item. The
// blocks are sent in this order.
std::vector<TypedAddress> addressesOf(std::span<const BulkAddressItem> items)
{
    std::vector<TypedAddress> all;
    for (const BulkAddressItem& item : items) {
        for (const Address& address : dumpAddresses(item.base, item.low, item.high))
            all.push_back({item.type, address});
    }
    return all;
}

} // namespace

DumpBuilder::DumpBuilder(CPrmCtrl& map)
    : m_map(map)
    , m_tables(map.bulk().tables())
    , m_midi(map)
{}

// The callback runs between the two control dumps, so whatever it queues lies inside the frame.
// When it answers false, the messages queued so far stay and the hooter is left out. Items without
// controlSend get neither header nor hooter, but their blocks go out all the same.
template <class QueueBlocks>
bool DumpBuilder::queueFrame(const BULKOUTITEM& item, const Address& header, const Address& hooter,
                             QueueBlocks queueBlocks)
{
    if (item.controlSend)
        queueControlDump(header);
    if (!queueBlocks())
        return false;
    if (item.controlSend)
        queueControlDump(hooter);
    return true;
}

void DumpBuilder::queueControlDump(const Address& address)
{
    queue(m_midi.buildBulkDump(kControlDumpType, address, {}));
}

bool DumpBuilder::queueStoredVoice(int category, int voice)
{
    const VCEMEM_INFO* record = m_map.categoryRecord(category);
    const BULKOUTITEM* item = record ? m_map.bulkItem(record->voiceType) : nullptr;
    // Tested before anything is queued, so that a false answer leaves the list as it was.
    if (!item || !m_map.voiceBytes(category, voice))
        return false;

    queueEditBufferSelect(record->voiceType, category, voice);
    const bool whole = queueFrame(*item, item->header.pattern, item->hooter.pattern, [&] {
        return std::ranges::all_of(addressesOf(item->dumpItems), [&](const TypedAddress& block) {
            return queueStoredBlock(block, category, voice, true);
        });
    });
    // The parameter changes belong to a complete frame, so an unfinished one gets none. The first
    // value that is not found ends them, but the answer stays true, because the voice itself
    // exists.
    if (whole) {
        for (const TypedAddress& parameter : addressesOf(item->parameterChanges)) {
            if (!queueStoredValue(parameter, category, voice))
                break;
        }
    }
    return true;
}

bool DumpBuilder::queueCurrentVoice(int voiceType, bool storedImage, int category)
{
    const BULKOUTITEM* item = m_map.bulkItem(voiceType);
    if (!item)
        return false;

    // The caller gives no voice number, so the select takes the one recorded as the source of the
    // edit buffer.
    queueEditBufferSelect(voiceType, category, m_map.bulk().editBufferSource().voice);
    // The frame's answer is dropped: true means that the voice type has a table item, not that
    // every block was queued.
    queueFrame(*item, item->header.pattern, item->hooter.pattern, [&] {
        return std::ranges::all_of(addressesOf(item->dumpItems), [&](const TypedAddress& block) {
            return queueImageBlock(block, storedImage);
        });
    });
    return true;
}

bool DumpBuilder::queueImportedVoice(const ImportedVoice& voice, int category)
{
    const VCEMEM_INFO* record = m_map.categoryRecord(category);
    const BULKOUTITEM* item = record ? m_map.bulkItem(record->voiceType) : nullptr;
    if (!item || voice.bytes.empty())
        return false;

    // There is no voice number to send here, so kNoValue makes every select line use the data from
    // its table.
    queueEditBufferSelect(record->voiceType, category, EDITBUFFSEL_DATA::kNoValue);
    queueFrame(*item, item->header.pattern, item->hooter.pattern, [&] { return queueImportedBlocks(voice); });
    return true;
}

bool DumpBuilder::queueBank(int bank)
{
    const BULKOUT* entry = elementAt(m_tables.banks, bank);
    if (!entry)
        return false;
    for (const int item : entry->items)
        queueBankItem(m_tables.dumpItems[item]);
    return true;
}

void DumpBuilder::queueBankItem(const BULKOUTITEM& item)
{
    // The header's range numbers the voices in the hooter too.
    const auto headers = dumpAddresses(item.header.pattern, item.header.low, item.header.high);
    const auto hooters = dumpAddresses(item.hooter.pattern, item.header.low, item.header.high);
    const auto blocks = addressesOf(item.dumpItems);
    // The index serves as the voice number in the library and as the position in both lists, so
    // the three must stay in step. The shorter list sets the limit: with 8 headers and 6 hooters,
    // voices 0 to 5 are sent.
    for (int voice = 0; voice < std::min(std::ssize(headers), std::ssize(hooters)); ++voice) {
        // The callback answers true whatever the blocks say, so a missing block does not cost the
        // frame its hooter.
        queueFrame(item, headers[voice], hooters[voice], [&] {
            for (const TypedAddress& block : blocks)
                queueStoredBlock(block, item.libraryCategory, voice, false);
            return true;
        });
    }
}

void DumpBuilder::queueEditBufferSelect(int voiceType, int category, int value)
{
    // The mode decides whether the category or the voice type indexes the select table. Another
    // mode, or an index without an entry, queues nothing, and the voice follows without a select.
    const int mode = m_tables.editBufferSelectMode;
    if (mode != kSelectByVoiceType && mode != kSelectByCategory)
        return;
    const EDITBUFFSEL* select =
        elementAt(m_tables.editBufferSelects, mode == kSelectByCategory ? category : voiceType);
    if (!select)
        return;

    for (const EDITBUFFSEL_DATA& line : select->items) {
        const MIDI_FRMT* format = m_map.formats().formatOf(line.type, &MIDI_TYPE::parameterChange);
        // Only a ChannelValue line takes the caller's value, as its single data byte: value 5
        // sends the byte 5 in place of line.data. The other lines, and all lines under kNoValue,
        // send what the table holds.
        const bool carriesValue =
            format && format->kind == MIDI_FRMT::Kind::ChannelValue && value != EDITBUFFSEL_DATA::kNoValue;
        queueParameterChange(line.type, line.address,
                             carriesValue ? Bytes{static_cast<std::uint8_t>(value)} : line.data, line.value);
    }
}

bool DumpBuilder::queueStoredBlock(const TypedAddress& block, int category, int voice, bool tryDuplicate)
{
    const auto& [type, address] = block;
    const auto place = m_map.blockTable().findParam(type, address);
    const auto compareLength = tryDuplicate ? std::optional<int>(address.size()) : std::nullopt;
    const auto stored =
        place ? m_map.voiceMemory().getBlock(category, voice, address, compareLength) : std::nullopt;
    // The message format comes from the block that owns the address. An unknown address, a block
    // that is not stored and an empty message all give the same false.
    return stored && queue(m_midi.buildBulkDump(place->block->midi, address, stored->place));
}

bool DumpBuilder::queueStoredValue(const TypedAddress& parameter, int category, int voice)
{
    const auto& [type, address] = parameter;
    const auto place = m_map.blockTable().findParam(type, address);
    const auto stored =
        place ? m_map.voiceMemory().getBlock(category, voice, address, address.size()) : std::nullopt;
    if (stored)
        queueParameterChange(place->block->midi, address, stored->value(), CMidiCtrl::kNoRule);
    // True means that a stored value was found; whether a message came of it is not reported.
    return stored.has_value();
}

bool DumpBuilder::queueImageBlock(const TypedAddress& block, bool storedImage)
{
    const auto place = m_map.blockTable().findParam(block.type, block.address);
    if (!place)
        return false;
    const BLK& owner = *place->block;
    const auto data =
        sliceOf(storedImage ? owner.storedImage : owner.currentImage, place->position(), owner.lineCount);
    return data && queue(m_midi.buildBulkDump(owner.midi, block.address, *data));
}

// The imported bytes are one run, walked with a single offset: each block adds its parameter's
// offset before its slice is cut and its line count afterwards. A block of 16 with parameter
// offset 0, then one of 8 with offset 4, are cut at 0 and at 20, and the next starts counting from
// 28. The list order therefore has to match the layout of the bytes.
bool DumpBuilder::queueImportedBlocks(const ImportedVoice& voice)
{
    std::ptrdiff_t offset = 0;
    for (const auto& [type, listed] : m_map.blockAddresses().addresses(voice.blockList)) {
        const Address address = m_map.voiceMemory().mapDuplicateAddress(type, listed, true);
        const auto place = m_map.blockTable().findParam(type, address);
        if (!place)
            return false;
        offset += place->parameter->offset;
        const auto data = sliceOf(voice.bytes, offset, place->block->lineCount);
        if (!data || !queue(m_midi.buildBulkDump(place->block->midi, address, *data)))
            return false;
        offset += place->block->lineCount;
    }
    return true;
}

// The controller sends parameter changes instead of returning them, so the capture has to start
// before the send. The captured message then takes its place among the dumps.
void DumpBuilder::queueParameterChange(int type, const Address& address, ByteView data, int rule)
{
    m_midi.startCapture();
    m_midi.sendParameterChange(type, address, data, rule);
    queue(m_midi.capturedMessage());
}

bool DumpBuilder::queue(Bytes message)
{
    if (message.empty())
        return false;
    m_messages.push_back(std::move(message));
    return true;
}
