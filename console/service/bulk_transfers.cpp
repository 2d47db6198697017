/*
 * Runs one transfer at a time, in either direction, under the memory API's lock. A reception goes
 * from `request` through the retry timer to `dumpArrived` and `receiveProgressed`, and is wound up
 * in `onReceiveCompleted`. A bank to be sent waits in `sendBank` for `identityChecked`; then
 * `send` fills the engine and the pacer calls `sendNextMessage` until nothing is left.
 * `beginTransfer` and `stop` clear the state that these paths share. Operations call one another
 * with the lock held, so the lock has to be re-entrant.
 */
#include "console/service/bulk_transfers.h"

#include "appserver/gui_call.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "console/service/transfer_timeouts.h"
#include "include/bulk_errors.h"
#include "include/mem_api_lock.h"
#include "utilities/threading.h"

BulkTransfers::BulkTransfers(KestraIMemAPIQObject& owner)
    : m_owner(owner)
    , m_retryTimer(owner.server(), [this] { repeatPlainly(); })
    , m_identityTimer(owner.server(), [this] { identityChecked(false); })
    , m_pacer(owner.server(), [this] { sendNextMessage(); })
{}

void BulkTransfers::request(BulkState kind, const Request& request)
{
    const MemAPILock lock(&m_owner.server());
    if (m_unanswered && kind == m_requested) {
        // The new callable is dropped: the stored one is run again, with the plain value.
        repeatPlainly();
        return;
    }

    beginTransfer();
    // With MIDI thru on, the host would echo every dump back to the instrument.
    m_owner.TurnOffThruPort(true);
    // Set only after `beginTransfer`, whose `stop` still judges the old request by `m_requested`
    // and clears `m_unanswered`.
    m_requested = kind;
    m_unanswered = request;
    m_retryTimer.start(transferTimeouts().specialRequest);
    request(m_owner.getTransmitInterval());
}

void BulkTransfers::repeatPlainly()
{
    const MemAPILock lock(&m_owner.server());
    m_retryTimer.stop();
    // Emptied before the call, so a timer that fires late, or a second repeat, finds nothing and
    // the plain form goes out once at most.
    if (const Request request = std::exchange(m_unanswered, nullptr))
        request(kPlainRequest);
}

void BulkTransfers::dumpArrived()
{
    const MemAPILock lock(&m_owner.server());
    m_retryTimer.stop();
    m_unanswered = nullptr;
    noteReceivedVoice();
}

void BulkTransfers::noteReceivedVoice()
{
    // Each voice is stored as soon as it has come whole, so a bank is modified from its first whole voice on,
    // however it ends. The dump after that voice shows it, or else the end of the transfer.
    if (m_requested != BulkState::BulkRequestUserBank || m_bankTouched
        || !m_owner.memory().hasReceivedUserVoice())
        return;
    m_bankTouched = true;
    postToGuiThread(&m_owner, [this] { m_owner.markModified(); });
}

void BulkTransfers::receiveProgressed(int percent)
{
    const MemAPILock lock(&m_owner.server());
    const bool complete = percent >= kTransferComplete;
    m_receptionEnded = complete;
    emit m_owner.bulkProgressChanged(percent);
    if (complete && NS_Utilities::mainThreadRunning())
        onReceiveCompleted();
    else if (complete)
        postToGuiThread(&m_owner, [this] { onReceiveCompleted(); });
}

void BulkTransfers::onReceiveCompleted()
{
    {
        const MemAPILock lock(&m_owner.server());
        // Done even when a newer transfer has begun. That one has cleared `m_receptionEnded`
        // through `beginTransfer`, which is how the check below spares it.
        m_owner.server().publishPresetsPresent();
        // What was received counts in any case, but a transfer begun since then must go on.
        if (m_receptionEnded)
            stop();
    }
    m_owner.markModified();
    m_owner.NotifyAll();
}

void BulkTransfers::sendAtOnce(const std::function<void()>& queue)
{
    const MemAPILock lock(&m_owner.server());
    beginTransfer();
    send(Pacer::Interval::zero(), queue);
}

void BulkTransfers::sendBank(int bank)
{
    const MemAPILock lock(&m_owner.server());
    beginTransfer();
    m_waitingBank = bank;
    m_identityTimer.start(transferTimeouts().identityReply);
    m_owner.memory().requestIdentity(&m_owner);
}

void BulkTransfers::identityChecked(bool replied)
{
    const MemAPILock lock(&m_owner.server());
    // The reply and the time-out both end here. Whichever comes first takes the bank, and the
    // other finds none, as does a reply that comes after `stop`.
    const std::optional<int> bank = std::exchange(m_waitingBank, std::nullopt);
    if (!bank)
        return;

    m_identityTimer.stop();
    const Pacer::Interval chosen(m_owner.getTransmitInterval());
    // Without a reply the longer interval wins, so a chosen interval already slower than the
    // cautious one is kept.
    send(replied ? chosen : std::max(chosen, Pacer::kCautiousInterval),
         [&] { m_owner.memory().sendUserVoiceBulk(*bank, &m_owner); });
    emit m_owner.identityReplyChecked(*bank);
}

void BulkTransfers::send(Pacer::Interval interval, const std::function<void()>& queue)
{
    m_interval = interval;
    // Cleared before `queue` runs, since a refusal sets it during that call. Scheduling regardless
    // would restart the pacer that `sendRefused` has just stopped.
    m_sendRefused = false;
    // An engine that refuses the dump has called `sendRefused` before `queue` returns: the facade connects
    // its error directly.
    queue();
    if (!m_sendRefused)
        m_pacer.schedule(m_interval);
}

void BulkTransfers::sendNextMessage()
{
    const MemAPILock lock(&m_owner.server());
    // A false result schedules nothing, which ends the chain. `awaitsDelivery` is read after the
    // step, so it describes the state the step left behind.
    if (m_owner.memory().bulkTimer())
        m_pacer.scheduleNext(m_interval, m_owner.memory().awaitsDelivery());
}

void BulkTransfers::sendProgressed(int percent)
{
    const MemAPILock lock(&m_owner.server());
    // The last percent starts at 0, so reports of 0, 0, 1, 1, 2 emit just 1 and 2.
    if (percent == m_lastSendPercent)
        return;
    m_lastSendPercent = percent;
    if (percent == kTransferComplete)
        stop();

    // Posted from the GUI thread too, so that a dialog never answers a report under the lock.
    postToGuiThread(&m_owner, [this, percent, transfer = m_transfersBegun.load()] {
        if (transfer == m_transfersBegun)
            emit m_owner.bulkProgressChanged(percent);
    });
}

void BulkTransfers::sendRefused(int code)
{
    const MemAPILock lock(&m_owner.server());
    m_sendRefused = true;
    stop();
    postToGuiThread(&m_owner, [this, code, transfer = m_transfersBegun.load()] {
        if (transfer == m_transfersBegun)
            emit m_owner.bulkRcvErrorOccurred(code);
    });
}

// The caller holds the lock. `stop` comes before `m_running` is set, because it clears that flag,
// and before the count rises, so that reports already posted for the old transfer become stale.
void BulkTransfers::beginTransfer()
{
    m_gaveWay = false;
    stop();
    m_running = true;
    ++m_transfersBegun;
    m_lastSendPercent = 0;
}

void BulkTransfers::stop()
{
    const MemAPILock lock(&m_owner.server());
    m_running = false;
    m_owner.server().interruptRecall();
    // Asked before `m_bankTouched` is consumed below, so that a voice completed since the last
    // dump still marks the document modified.
    noteReceivedVoice();
    m_retryTimer.stop();
    m_identityTimer.stop();
    m_pacer.stop();
    m_unanswered = nullptr;
    m_waitingBank.reset();
    m_receptionEnded = false;
    m_owner.memory().stopBulk();
    m_owner.TurnOffThruPort(false);
    if (std::exchange(m_bankTouched, false))
        postToGuiThread(&m_owner, [this] { m_owner.NotifyAll(); });
}

void BulkTransfers::stopUsersTransfer()
{
    const MemAPILock lock(&m_owner.server());
    if (!m_gaveWay)
        stop();
}

void BulkTransfers::giveWay()
{
    const MemAPILock lock(&m_owner.server());
    // Read before `stop` clears it. If nothing was running, `m_gaveWay` stays false and a later
    // `stopUsersTransfer` does stop.
    const bool wasRunning = m_running;
    stop();
    m_gaveWay = wasRunning;
    if (wasRunning)
        postToGuiThread(&m_owner, [this, transfer = m_transfersBegun.load()] {
            if (transfer == m_transfersBegun)
                emit m_owner.bulkRcvErrorOccurred(kBulkEndedByAnother);
        });
}

void BulkTransfers::shutDown()
{
    stop();
    // `stop` has released its lock by now. Joining with the lock held could wait forever for a
    // pacing thread that is itself waiting for it in `sendNextMessage`.
    m_pacer.join();
}
