// The receiving half of the bulk engine.

#include "console/description/prm_ctrl.h"
#include "console/service/bulk.h"
#include "console/service/transfer_timeouts.h"

// Starts receptions and feeds incoming messages to the running one. The requests for dumps end in
// startReception, which sends the first request through requestStep. After that receive drives the
// transfer: a dump taken without error calls requestStep, which sends the next request once the
// answer is complete. The map's lock guards the reception, is moved from method to method and is
// released before each signal.
void CBulk::requestIdentity()
{
    // It opens an exchange, as a recall's upload does.
    CMidiCtrl midi(*m_map);
    midi.restartDelivery();
    midi.sendIdentityRequest(m_map->deviceNumber());
}

void CBulk::requestUserBank(int entry, int value)
{
    startRequests(BulkState::BulkRequestUserBank, m_tables.requests, entry, value);
}

void CBulk::requestMulti(int value)
{
    startRequests(BulkState::BulkRequestMulti, m_tables.requests, 0, value);
}

void CBulk::requestPresetVoices(int entry, int value)
{
    startRequests(BulkState::BulkRequestPresets, m_tables.presetRequests, entry, value);
}

void CBulk::requestCurrentVoice(int value)
{
    auto locked = m_map->lock();
    // Unknown until the header of the answer sets the type in BulkReception::takeHeader.
    m_editBufferSource.type = EditBufferSource::kNone;
    startReception(std::move(locked), BulkState::BulkRequestCurrentVoice, {}, value);
}

bool CBulk::hasStoredUserVoice() const
{
    const auto locked = m_map->lock();
    return m_reception && m_reception->kind() == BulkState::BulkRequestUserBank
           && m_reception->hasTakenFrame();
}

void CBulk::startRequests(BulkState kind, const BulkRequestList& list, int entry, int value)
{
    auto locked = m_map->lock();
    // Without such an entry a running transfer goes on undisturbed.
    if (const BULKREQ* request = elementAt(list.entries, entry))
        startReception(std::move(locked), kind, request->items, value);
}

void CBulk::startReception(Lock locked, BulkState kind, std::span<const BulkAddressItem> items, int value)
{
    m_transmission = {};
    // A loss that ended an earlier transfer keeps no request of this one from going out.
    CMidiCtrl(*m_map).restartDelivery();
    m_reception.emplace(*m_map, kind, items, value);
    requestStep(std::move(locked));
}

void CBulk::requestStep(Lock locked)
{
    // Read before advance, which may send the next request and so raise the count.
    int percent = m_reception->percent();
    if (m_reception->advance()) {
        m_reception.reset();
        // The last report goes out whatever the progress period says.
        percent = kTransferComplete;
    } else if (m_sinceReport.elapsed() >= transferTimeouts().progressPeriod.count()) {
        m_sinceReport.restart();
    } else {
        return;
    }
    locked.unlock();
    emit bulkRcvProgressChanged(percent);
}

void CBulk::receive(ByteView received)
{
    Bytes kept;
    const ByteView message = withoutRealTime(received, kept);
    auto locked = m_map->lock();
    const int device = m_map->deviceNumber();
    if (isIdentityReply(message, device)) {
        locked.unlock();
        emit identityReplyRecieved();
        return;
    }

    const auto listening = [this] { return m_reception && !m_reception->hasFailed(); };
    const MIDI_FRMT* format =
        listening() ? m_formats->formatOf(m_reception->answerType(), &MIDI_TYPE::bulkDump) : nullptr;
    const auto dump = format ? IncomingDump::parse(message, *format, device) : std::nullopt;
    if (!dump)
        return;

    // A receiver of this signal may stop or restart the engine, so the reception is looked at
    // again once the lock is back.
    locked.unlock();
    emit bulkRecieved();
    locked.lock();
    if (!listening())
        return;

    // After an error the reception stays in place, marked as failed, and the listening test above
    // then turns later dumps away.
    if (const auto error = m_reception->take(*dump)) {
        locked.unlock();
        emit bulkRcvErrorOccurred(static_cast<int>(*error));
    } else {
        requestStep(std::move(locked));
    }
}
