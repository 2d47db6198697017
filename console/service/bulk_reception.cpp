/*
 * Works through a list of dump requests, and checks and stores the answers. The constructor
 * expands the items into requests, advance sends the next one once m_ready is set, and take judges
 * what comes in. A single block sets m_ready by itself; a framed answer is a header, its blocks
 * and a footer, and only a footer that agrees with the blocks stores them and sets it. The first
 * error sets m_failed, after which neither advance nor take does anything more.
 */
#include "console/service/bulk_reception.h"

#include "console/description/blk_adrs.h"
#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"
#include "console/remote/remote_ctrl_mng.h"
#include "console/service/bulk.h"

namespace {

constexpr std::uint8_t kSpecialRequestBlock = 0x12;
constexpr int kLongestAnswerInterval = 0x7F; // What one MIDI data byte holds.
constexpr int kBlocksOfMulti = 32;

/// Single blocks that follow a frame of this kind belong to the edit buffer.
constexpr int kEditBufferKind = 1;
// Frames of this kind and above are loaded into the edit buffer when their footer is accepted.
constexpr int kFirstCurrentVoiceKind = 13;

constexpr Address kCurrentNormalVoice{0x0E, 0x0F, 0x00};
constexpr Address kCurrentPluginVoice{0x0E, 0x1F, 0x00};
constexpr Address kCurrentDrumVoice{0x0E, 0x2F, 0x00};
// The index is the voice type handed to setEditBufferSource, so the order matters; it differs from
// the order in which the requests are sent.
constexpr std::array kCurrentVoiceByType{kCurrentNormalVoice, kCurrentDrumVoice, kCurrentPluginVoice};

Address firstThreeBytes(const Address& address)
{
    return {address.high(), address.mid(), address.low()};
}

} // namespace

BulkReception::BulkReception(CPrmCtrl& map, BulkState kind, std::span<const BulkAddressItem> items, int value)
    : m_map(map)
    , m_kind(kind)
    , m_requestValue(value)
{
    for (const BulkAddressItem& item : items) {
        m_expected += expectedRequests(item);
        for (const Address& address : requestAddresses(item))
            m_requests.push_back({item.type, address, item.framed});
    }
    if (kind == BulkState::BulkRequestCurrentVoice) {
        m_requests = {{0, kCurrentNormalVoice}, {0, kCurrentPluginVoice}, {0, kCurrentDrumVoice}};
        m_expected = 1;
    }
}

int BulkReception::percent() const
{
    const qint64 done = m_expected > 0 ? qint64{m_sent} * kTransferComplete / m_expected : 0;
    // Stops one short of complete, which requestStep reports after the last answer. The product in
    // m_expected can exceed the length of the list: with 6 expected and 5 sent, the figure ends at
    // five sixths.
    return static_cast<int>(std::min<qint64>(done, kTransferComplete - 1));
}

bool BulkReception::advance()
{
    if (!m_ready || m_failed)
        return false;
    // Everything has been sent and, since m_ready is set, the last answer is in.
    if (m_sent == std::ssize(m_requests)) {
        finish();
        return true;
    }

    // The instrument answers only for the kind of voice that it is editing, so all kinds are asked at once.
    const bool allAtOnce = m_kind == BulkState::BulkRequestCurrentVoice;
    do {
        send(m_requests[m_sent++]);
    } while (allAtOnce && m_sent < std::ssize(m_requests));
    return false;
}

void BulkReception::send(const Request& request)
{
    // Kept in its plain form, since takeHeader compares the address of the answer with it even
    // when the request goes out in the special form.
    m_awaited = request;
    m_ready = false;
    m_inFrame = false;

    Address address = request.address;
    Bytes data;
    // A value of 0 or more asks in the special form: 0E 0F 00 with value 200 goes out as 12 0F 00
    // with the data byte 7F. An address whose first three bytes are 0 keeps the plain form.
    if (m_requestValue >= 0 && firstThreeBytes(address) != Address(0, 0, 0)) {
        address.set(0, kSpecialRequestBlock);
        data.push_back(static_cast<std::uint8_t>(std::min(m_requestValue, kLongestAnswerInterval)));
    }
    CMidiCtrl(m_map).sendDumpRequest(request.type, address, data);
}

std::optional<BulkError> BulkReception::take(const IncomingDump& dump)
{
    if (m_failed)
        return std::nullopt;
    std::optional<BulkError> error = dump.damage;
    if (!error)
        error = m_awaited.framed ? takeFramed(dump) : takeSingleBlock(dump);
    m_failed = error.has_value();
    return error;
}

std::optional<BulkError> BulkReception::takeSingleBlock(const IncomingDump& dump)
{
    if (isTooShort(dump))
        return BulkError::ByteCount;
    // m_frame outlives its footer, so single blocks requested after a framed voice go to that same
    // voice.
    if (!m_frame || m_frame->kind == kEditBufferKind)
        m_map.storeReceivedBlock(m_awaited.type, dump.address, dump.data);
    else
        m_map.voiceMemory().storeBlock(m_frame->kind, m_frame->number, dump.address, dump.data);
    m_ready = true;
    return std::nullopt;
}

std::optional<BulkError> BulkReception::takeFramed(const IncomingDump& dump)
{
    const BulkTables& tables = m_map.bulk().tables();
    if (const auto frame = matchFrame(tables.headers, dump.address)) {
        takeHeader(*frame, dump.address);
        return std::nullopt;
    }
    if (const auto frame = matchFrame(tables.hooters, dump.address))
        return takeFooter(*frame);
    return takeFramedBlock(dump);
}

void BulkReception::takeHeader(const FrameId& frame, const Address& address)
{
    // Noted for each header, wanted or not, so that takeFooter can also check the block count of a
    // frame that is not stored.
    m_heard = frame;
    m_blocksReceived = 0;
    m_arrived.clear();
    m_rowsLeft.clear();
    m_inFrame = false;
    // A frame sent again right after it was completed is counted, but not stored a second time.
    if (frame == m_completed)
        return;

    if (m_kind == BulkState::BulkRequestCurrentVoice) {
        const auto found = std::ranges::find(kCurrentVoiceByType, firstThreeBytes(address));
        if (found == kCurrentVoiceByType.end())
            return;
        m_map.bulk().setEditBufferSource({.type = static_cast<int>(found - kCurrentVoiceByType.begin())});
    } else if (address != m_awaited.address) {
        return;
    }
    m_inFrame = true;
    m_frame = frame;
    const auto rows = rowsOf(frame);
    m_rowsLeft.assign(rows.begin(), rows.end());
}

std::optional<BulkError> BulkReception::takeFooter(const FrameId& frame)
{
    // The end of a frame that began before this run, such as the rest of one refused before a new start,
    // is no part of it.
    if (frame != m_heard)
        return std::nullopt;
    // The count is checked first, so a frame that lost a block is an error even if it was not the
    // one asked for.
    if (m_blocksReceived != blocksIn(frame))
        return BulkError::Number;
    if (!m_inFrame || frame != m_frame)
        return std::nullopt;

    // A block that no stored voice holds belongs to the edit buffer.
    for (const auto& [address, data] : std::exchange(m_arrived, {})) {
        if (!m_map.voiceMemory().storeBlock(frame.kind, frame.number, address, data))
            m_map.storeReceivedBlock(m_awaited.type, address, data);
    }
    if (frame.kind >= kFirstCurrentVoiceKind)
        m_map.loadVoiceToEditBuffer(frame.kind, frame.number);
    m_completed = frame;
    m_inFrame = false;
    m_ready = true;
    return std::nullopt;
}

std::optional<BulkError> BulkReception::takeFramedBlock(const IncomingDump& dump)
{
    ++m_blocksReceived;
    if (!m_inFrame)
        return std::nullopt;

    // Each block fills a place of its own in the frame's list, so that a block sent twice, or one of another
    // frame, cannot stand in for one that is missing.
    const auto row = std::ranges::find(m_rowsLeft, dump.address, &TypedAddress::address);
    if (row == m_rowsLeft.end())
        return BulkError::Number;
    m_rowsLeft.erase(row);
    if (isTooShort(dump))
        return BulkError::ByteCount;
    // Held back until the footer, so that an incomplete frame changes no stored voice.
    m_arrived.push_back({dump.address, Bytes(dump.data.begin(), dump.data.end())});
    return std::nullopt;
}

bool BulkReception::isTooShort(const IncomingDump& dump) const
{
    const BLK* block = m_map.blockTable().blockOfAddress(m_awaited.type, dump.address);
    // A block that the table does not know passes, and so does one with more data than needed.
    return block && std::ssize(dump.data) < block->lineCount;
}

std::span<const TypedAddress> BulkReception::rowsOf(const FrameId& frame) const
{
    const VCEMEM_INFO* category = m_map.categoryRecord(frame.kind);
    return category ? m_map.blockAddresses().addresses(category->voiceType) : std::span<const TypedAddress>();
}

int BulkReception::blocksIn(const FrameId& frame) const
{
    return m_kind == BulkState::BulkRequestMulti ? kBlocksOfMulti : static_cast<int>(rowsOf(frame).size());
}

void BulkReception::finish()
{
    if (m_kind == BulkState::BulkRequestPresets)
        m_map.savePresets();
    if (m_kind != BulkState::BulkRequestMulti)
        return;

    // For a multi the edit buffer is loaded first; the remote side is updated last, when the other
    // steps are done, and only for a multi map.
    m_map.loadVoiceToEditBuffer(multi::kCategory, multi::kVoice);
    m_map.resendCopyParams();
    m_map.refreshBlocks();
    m_map.clearSoloMute();
    if (m_map.isMultiMap())
        m_map.remote().update(CRemoteCtrlMng::kUpdateAll);
}
