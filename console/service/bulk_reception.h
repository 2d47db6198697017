#pragma once

#include "console/service/bulk_addresses.h"
#include "console/service/incoming_dump.h"

class CPrmCtrl;

/// One run of dump requests: asks for one thing at a time, judges the answers and stores them.
///
/// [under the map's lock]
class BulkReception {
public:
    /// `kind` is one of the request states. `value` is `kPlainRequest` or that of the special form. Sends
    /// nothing yet. The run for the current voice needs no items.
    BulkReception(CPrmCtrl& map, BulkState kind, std::span<const BulkAddressItem> items, int value);

    BulkState kind() const { return m_kind; }

    /// The MIDI type in which the answer is expected.
    int answerType() const { return m_awaited.type; }

    /// Below `kTransferComplete`.
    int percent() const;

    /// After an error the run is stuck, and takes nothing more.
    bool hasFailed() const { return m_failed; }

    /// A frame has come whole, and what it held is stored.
    bool hasTakenFrame() const { return m_completed.has_value(); }

    [[nodiscard]] std::optional<BulkError> take(const IncomingDump& dump);

    /// Sends the next request once the last is answered. True when there is none left; the map has then been
    /// brought in line with what was received.
    bool advance();

private:
    struct Request {
        int type = 0;
        Address address;
        bool framed = true;
    };

    struct ArrivedBlock {
        Address address;
        Bytes data;
    };

    void send(const Request& request);
    std::optional<BulkError> takeSingleBlock(const IncomingDump& dump);
    std::optional<BulkError> takeFramed(const IncomingDump& dump);
    void takeHeader(const FrameId& frame, const Address& address);
    std::optional<BulkError> takeFooter(const FrameId& frame);
    std::optional<BulkError> takeFramedBlock(const IncomingDump& dump);
    bool isTooShort(const IncomingDump& dump) const;
    std::span<const TypedAddress> rowsOf(const FrameId& frame) const;
    int blocksIn(const FrameId& frame) const;
    void finish();

    CPrmCtrl& m_map;
    const BulkState m_kind;
    const int m_requestValue;
    std::vector<Request> m_requests;
    qint64 m_expected = 0;
    int m_sent = 0;

    Request m_awaited;
    bool m_ready = true; ///< Nothing is awaited.
    bool m_failed = false;

    bool m_inFrame = false;
    std::optional<FrameId> m_heard;     ///< That of the last header, accepted or not.
    std::optional<FrameId> m_frame;     ///< That of the last accepted header.
    std::optional<FrameId> m_completed; ///< That of the last accepted footer.
    int m_blocksReceived = 0;

    /// The blocks of the open frame wait here until its footer proves it whole, so that a frame that fails
    /// or is stopped leaves its voice as it was.
    std::vector<ArrivedBlock> m_arrived;

    /// The rows of the open frame's block list that no block has taken yet.
    std::vector<TypedAddress> m_rowsLeft;
};
