// The sending half of the bulk engine.

#include "console/description/conversions.h"
#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"
#include "console/service/bulk.h"
#include "console/service/dump_builder.h"
#include "console/service/transfer_timeouts.h"

namespace {

/// A multiple bulk of several banks is framed by the lines of this one.
constexpr int kGroupFrameBank = 0;

void queueFrameLine(DumpBuilder& builder, const HEADERCTR* line)
{
    if (line)
        builder.queueControlDump(line->pattern);
}

void append(std::vector<Bytes>& queue, DumpBuilder& builder)
{
    std::ranges::move(builder.takeMessages(), std::back_inserter(queue));
}

} // namespace

void CBulk::buildMemoryDump(int category, int voice)
{
    sendStoredVoice(BulkState::BulkSendOther, category, voice);
}

void CBulk::sendMulti()
{
    sendStoredVoice(BulkState::BulkSendMulti, multi::kCategory, multi::kVoice);
}

void CBulk::sendStoredVoice(BulkState state, int category, int voice)
{
    auto locked = m_map->lock();
    DumpBuilder builder(*m_map);
    if (builder.queueStoredVoice(category, voice))
        startSending(std::move(locked), state, builder.takeMessages());
}

void CBulk::buildCurrentVoiceDump(int voiceType, bool storedImage, int category)
{
    auto locked = m_map->lock();
    DumpBuilder builder(*m_map);
    if (!builder.queueCurrentVoice(voiceType, storedImage, category))
        return;
    m_editBufferSource.type = voiceType;
    startSending(std::move(locked), BulkState::BulkSendOther, builder.takeMessages());
}

void CBulk::buildImportVoiceDump(const ImportedVoice& voice, int category)
{
    auto locked = m_map->lock();
    DumpBuilder builder(*m_map);
    if (builder.queueImportedVoice(voice, category))
        startSending(std::move(locked), BulkState::BulkSendOther, builder.takeMessages());
}

void CBulk::buildUserBankDump(int bank)
{
    auto locked = m_map->lock();
    DumpBuilder builder(*m_map);
    if (m_transmission.multipleMode) {
        if (builder.queueBank(bank))
            ++m_transmission.banks;
        append(m_transmission.queue, builder);
        return;
    }

    queueFrameLine(builder, multipleHeader(bank));
    if (!builder.queueBank(bank))
        return;
    queueFrameLine(builder, multipleFooter(bank));
    startSending(std::move(locked), BulkState::BulkSendOther, builder.takeMessages());
}

void CBulk::sendMultipleHeader()
{
    const auto locked = m_map->lock();
    DumpBuilder builder(*m_map);
    queueFrameLine(builder, multipleHeader(kGroupFrameBank));
    m_transmission = {.queue = builder.takeMessages(), .multipleMode = true};
}

void CBulk::sendMultipleFooter()
{
    auto locked = m_map->lock();
    DumpBuilder builder(*m_map);
    queueFrameLine(builder, multipleFooter(kGroupFrameBank));
    append(m_transmission.queue, builder);
    startSending(std::move(locked), BulkState::BulkSendOther, std::move(m_transmission.queue),
                 m_transmission.banks);
}

void CBulk::startSending(Lock locked, BulkState state, std::vector<MidiMessage> messages, int banks)
{
    m_reception.reset();
    m_sendPercent = 0;
    // The instrument would cut the run short at such a byte, and take what follows for other messages.
    if (!std::ranges::all_of(messages, [](const MidiMessage& message) { return holdsDataOnly(message); })) {
        m_transmission = {};
        locked.unlock();
        emit bulkSendErrorOccurred(static_cast<int>(BulkError::ByteAbove7F));
        return;
    }
    m_transmission = {.state = state, .queue = std::move(messages), .banks = banks};
    // A loss that ended an earlier transmission, or what it left on its way, is none of this one's.
    CMidiCtrl(*m_map).restartDelivery();
    locked.unlock();
    sendNext();
}

bool CBulk::sendNext()
{
    auto locked = m_map->lock();
    Transmission& run = m_transmission;
    const bool running = run.state != BulkState::BulkIdle;
    const bool sending = running && run.position < run.queue.size();

    int percent = 0;
    int part = 0;
    if (sending) {
        // A loss ends the run at once; the output goes on taking other messages, such as live edits.
        CMidiCtrl midi(*m_map);
        if (midi.delivery() == TMIDIProxyInOut::Delivery::Lost || !midi.send(run.queue[run.position++]))
            return endInLoss(std::move(locked));
        if (run.position == run.queue.size()) {
            // Before the account is awaited, so that it holds these too.
            if (run.state == BulkState::BulkSendMulti)
                resendSilence();
            run.allHandedOver = std::chrono::steady_clock::now();
            return true;
        }
        percent = static_cast<int>(run.position * kTransferComplete / run.queue.size());
    } else {
        // The instrument holds the run only once the host has let the last message out.
        if (running && run.allHandedOver) {
            switch (CMidiCtrl(*m_map).delivery()) {
            case TMIDIProxyInOut::Delivery::Delivered:
                break;
            case TMIDIProxyInOut::Delivery::Pending:
                if (std::chrono::steady_clock::now() - *run.allHandedOver < transferTimeouts().deliveryWait)
                    return true;
                return endInLoss(std::move(locked));
            case TMIDIProxyInOut::Delivery::Lost:
                return endInLoss(std::move(locked));
            }
        }
        if (running) {
            percent = kTransferComplete;
            part = run.banks;
        }
        run = {};
    }

    m_sendPercent = percent;
    locked.unlock();
    emit bulkSendProgressChanged(percent, part);
    return sending;
}

bool CBulk::awaitsDelivery() const
{
    const auto locked = m_map->lock();
    return m_transmission.allHandedOver.has_value();
}

/// The rest of the run is dropped: the instrument would take it for a whole that it is not.
bool CBulk::endInLoss(Lock locked)
{
    m_transmission = {};
    m_sendPercent = 0;
    locked.unlock();
    emit bulkSendErrorOccurred(static_cast<int>(BulkError::OutputLost));
    return false;
}

/// The dump has made every part audible, since mute and solo exist only in the editor.
void CBulk::resendSilence()
{
    for (int part = 0; part < multi::kPartCount; ++part) {
        m_map->setMute(part, m_map->isMuted(part), true);
        m_map->setSolo(part, m_map->isSoloed(part), true);
    }
}

int CBulk::currentProgress() const
{
    const auto locked = m_map->lock();
    return m_sendPercent;
}

void CBulk::clearQueue()
{
    const auto locked = m_map->lock();
    m_transmission.queue.clear();
    m_transmission.position = 0;
}
