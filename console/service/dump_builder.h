#pragma once

#include "console/description/bulk_tables.h"
#include "console/description/midi_ctrl.h"
#include "console/service/bulk_types.h"

/// Turns voices into the messages that carry them to the instrument. Made on the stack for one job.
///
/// A single voice ends, without its footer, before the first block that is missing; the instrument then
/// discards it. A bank skips such blocks.
///
/// [under the map's lock]
class DumpBuilder {
public:
    explicit DumpBuilder(CPrmCtrl& map);

    /// An empty dump that opens or closes a frame.
    void queueControlDump(const Address& address);

    // These answer false, and queue nothing, for a voice or bank that does not exist.

    bool queueStoredVoice(int category, int voice);
    bool queueCurrentVoice(int voiceType, bool storedImage, int category);
    bool queueImportedVoice(const ImportedVoice& voice, int category);
    bool queueBank(int bank);

    std::vector<Bytes> takeMessages() { return std::move(m_messages); }

private:
    template <class QueueBlocks>
    bool queueFrame(const BULKOUTITEM& item, const Address& header, const Address& hooter,
                    QueueBlocks queueBlocks);

    void queueEditBufferSelect(int voiceType, int category, int value);
    void queueBankItem(const BULKOUTITEM& item);
    bool queueStoredBlock(const TypedAddress& block, int category, int voice, bool tryDuplicate);
    bool queueStoredValue(const TypedAddress& parameter, int category, int voice);
    bool queueImageBlock(const TypedAddress& block, bool storedImage);
    bool queueImportedBlocks(const ImportedVoice& voice);
    void queueParameterChange(int type, const Address& address, ByteView data, int rule);
    bool queue(Bytes message);

    CPrmCtrl& m_map;
    const BulkTables& m_tables;
    CMidiCtrl m_midi;
    std::vector<Bytes> m_messages;
};
