#pragma once

#include "console/description/bulk_tables.h"
#include "console/service/bulk_reception.h"

#include <QElapsedTimer>
#include <QObject>

#include <chrono>
#include <mutex>
#include <optional>

class CEditorBlk;
class CPrmCtrl;
class CVceMem;

/// The bulk dumps of one parameter map: it runs one reception or one transmission at a time.
///
/// [any thread, under the memory API's lock] The transfer operations take the map's lock themselves and give
/// it back before they emit, so their callers must not hold it. A receiver may stop or restart the engine.
class KVCONSOLE_EXPORT CBulk : public QObject {
    Q_OBJECT

public:
    /// Where the voice in the edit buffer came from.
    struct EditBufferSource {
        static constexpr int kNone = -1;

        int type = kNone; ///< The voice type, which is also its index in the current list.
        int category = kNone;
        int voice = kNone;
    };

    /// Before `loadDefinition`. All four outlive this object.
    void attach(CPrmCtrl& map, CEditorBlk& blocks, CVceMem& voices, const CMidiFormat& formats);

    /// After a failure every table is empty.
    bool loadDefinition(const QString& path);
    void clearTables() { m_tables = {}; }
    const BulkTables& tables() const { return m_tables; }

    int bulkRequestCount() const { return static_cast<int>(m_tables.requests.entries.size()); }
    int bulkOutCount() const { return static_cast<int>(m_tables.banks.size()); }

    // Empty, null or false for an index outside the table.
    QString bulkOutName(int bank) const;
    const BULKOUTITEM* currentListItem(int index) const;
    const HEADERCTR* multipleHeader(int bank) const;
    const HEADERCTR* multipleFooter(int bank) const;
    bool hasMultipleHeader(int bank) const { return multipleHeader(bank) != nullptr; }
    bool hasMultipleFooter(int bank) const { return multipleFooter(bank) != nullptr; }

    /// [map's lock]
    EditBufferSource editBufferSource() const { return m_editBufferSource; }
    void setEditBufferSource(const EditBufferSource& source) { m_editBufferSource = source; }

    BulkState state() const;

    /// Also drops every connection of the engine's signals.
    void stopBulk();

    // Reception. `value` is `kPlainRequest` or that of the special form. An absent entry starts nothing.
    // Time-outs are the caller's business.

    void requestIdentity();
    void requestUserBank(int entry, int value);
    void requestMulti(int value);
    void requestPresetVoices(int entry, int value);
    void requestCurrentVoice(int value);

    /// The user bank being received has had one of its voices replaced.
    bool hasStoredUserVoice() const;

    /// Takes any bytes at all. Only the identity reply and the dumps of a running reception have an effect.
    /// Real-time bytes inside a message are no part of it.
    void receive(ByteView received);

    // Transmission. A builder queues all of its messages and sends the first; a pacer calls `sendNext` for
    // the rest. An absent bank or voice starts nothing, and one that a message cannot carry ends in an error.

    void buildMemoryDump(int category, int voice);
    void sendMulti();
    void buildCurrentVoiceDump(int voiceType, bool storedImage, int category);
    void buildImportVoiceDump(const ImportedVoice& voice, int category);
    void buildUserBankDump(int bank);

    /// The banks built between these two go out as one run, which the footer starts.
    void sendMultipleHeader();
    void sendMultipleFooter();

    /// False when there was nothing left to send, which ends the run. After the last message the run goes on
    /// until its output says that everything has gone out, and ends in an error when it says otherwise.
    bool sendNext();
    /// Whether the run has sent its last message and waits to hear that it has gone out.
    bool awaitsDelivery() const;
    int currentProgress() const;
    void clearQueue();

signals:
    void bulkRcvProgressChanged(int percent);

    /// `part` is 0, but in the last report of a multiple bulk the number of its banks.
    void bulkSendProgressChanged(int percent, int part);

    /// A `BulkError`. The engine then ignores dumps until it is started again.
    void bulkRcvErrorOccurred(int error);
    int identityReplyRecieved();

    /// A dump for this device has arrived, and is about to be judged.
    void bulkRecieved();

    /// A `BulkError`: the transmission has ended, before it sent anything or because its output failed it.
    void bulkSendErrorOccurred(int error);

private:
    using MidiMessage = Bytes;
    using Lock = std::unique_lock<std::recursive_mutex>;

    struct Transmission {
        BulkState state = BulkState::BulkIdle; ///< Idle while a multiple bulk is being put together.
        std::vector<MidiMessage> queue;
        std::size_t position = 0;
        int banks = 0;
        bool multipleMode = false;
        /// Once the last message has been handed to the output.
        std::optional<std::chrono::steady_clock::time_point> allHandedOver = {};
    };

    // Those that are given the map's lock release it before they emit.
    void startRequests(BulkState kind, const BulkRequestList& list, int entry, int value);
    void startReception(Lock locked, BulkState kind, std::span<const BulkAddressItem> items, int value);
    void requestStep(Lock locked);
    void startSending(Lock locked, BulkState state, std::vector<MidiMessage> messages, int banks = 0);
    void sendStoredVoice(BulkState state, int category, int voice);
    void resendSilence();
    bool endInLoss(Lock locked);

    CPrmCtrl* m_map = nullptr;
    CEditorBlk* m_blocks = nullptr;
    CVceMem* m_voices = nullptr;
    const CMidiFormat* m_formats = nullptr;
    BulkTables m_tables;
    EditBufferSource m_editBufferSource;

    // Guarded by the map's lock.
    std::optional<BulkReception> m_reception;
    QElapsedTimer m_sinceReport;
    Transmission m_transmission;
    int m_sendPercent = 0;
};
