#pragma once

#include "console/service/bulk_types.h"
#include "console/service/pacer.h"

#include <atomic>

class KestraIMemAPIQObject;

/// The transfers that the user starts: one at a time, each with its retry, its identity check or its pacing.
/// It works behind the slots of the toolkit-side object, and reports through that object's signals.
///
/// Made and destroyed on the GUI thread. [any thread] Every operation takes the memory API's lock.
class BulkTransfers {
public:
    /// Asks the instrument, given the value of the request.
    using Request = std::function<void(int value)>;

    explicit BulkTransfers(KestraIMemAPIQObject& owner);

    /// Sends the special form, and the plain one when that brings nothing in time. While the special form is
    /// unanswered, another call of the same kind counts as that time-out.
    void request(BulkState kind, const Request& request);
    void repeatPlainly();
    void dumpArrived();
    void receiveProgressed(int percent);

    /// Has `queue` fill an engine, and sends that without pauses.
    void sendAtOnce(const std::function<void()>& queue);

    /// Asks who is there first, and sends slowly when nobody says.
    void sendBank(int bank);
    void identityChecked(bool replied);

    void sendNextMessage();
    void sendProgressed(int percent);

    /// Ends the transfer, and reports the `BulkError` as the toolkit object's error.
    void sendRefused(int code);

    /// Also restores MIDI thru. A running total recall fails, since it shares the engines.
    void stop();

    /// Stops the user's transfer. Once that has given way to a total recall, whoever follows it may still ask
    /// before it hears of the end: the recall then goes on.
    void stopUsersTransfer();

    /// Stops for another transfer that shares the engines. A running transfer reports
    /// `kBulkEndedByAnother` as the toolkit object's error, so that its dialog stops waiting for it.
    void giveWay();

    /// [without the lock] Stops, and ends the pacing thread for good.
    void shutDown();

private:
    void beginTransfer();
    void send(Pacer::Interval interval, const std::function<void()>& queue);
    void onReceiveCompleted();
    void noteReceivedVoice();

    KestraIMemAPIQObject& m_owner;

    BulkState m_requested = BulkState::BulkIdle;
    bool m_bankTouched = false;       ///< The running request has replaced a voice of the user's.
    Request m_unanswered;             ///< The special request that may have to be repeated.
    bool m_receptionEnded = false;    ///< But the GUI thread has yet to wind it up.
    std::optional<int> m_waitingBank; ///< For the identity check.
    Pacer::Interval m_interval{};
    int m_lastSendPercent = 0;
    bool m_sendRefused = false;
    bool m_running = false; ///< Begun, and not stopped since.
    bool m_gaveWay = false; ///< The last transfer was ended by the total recall that `giveWay` made room for.
    std::atomic<unsigned> m_transfersBegun = 0;

    TransferTimer m_retryTimer;
    TransferTimer m_identityTimer;
    Pacer m_pacer;
};
