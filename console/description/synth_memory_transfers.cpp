// The facade's bulk transfers: which engine serves which, and who hears of it.

#include "console/description/conversions.h"
#include "console/description/multi_addresses.h"
#include "console/description/synth_memory.h"
#include "console/service/bulk.h"
#include "console/service/library_file.h"

namespace {

void link(const CBulk& engine, const char* signal, QObject* receiver, const char* slot)
{
    // A retry, and each bank of a group, asks again for connections that it has already.
    const auto type = static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection);
    if (receiver)
        QObject::connect(&engine, signal, receiver, slot, type);
}

CBulk& receivingFor(QObject* receiver, const CPrmCtrl& map)
{
    CBulk& engine = map.bulk();
    link(engine, SIGNAL(bulkRcvProgressChanged(int)), receiver, SLOT(onRcvProgressChanged(int)));
    link(engine, SIGNAL(bulkRcvErrorOccurred(int)), receiver, SLOT(OnRcvErrorOccured(int)));
    link(engine, SIGNAL(bulkRecieved()), receiver, SLOT(onRcvBulk()));
    return engine;
}

} // namespace

CBulk& CSynthMemory::sendingFor(QObject* receiver, const CPrmCtrl& map)
{
    m_sendingMap = &map;
    link(map.bulk(), SIGNAL(bulkSendProgressChanged(int, int)), receiver,
         SLOT(onSendProgressChanged(int, int)));
    link(map.bulk(), SIGNAL(bulkSendErrorOccurred(int)), receiver, SLOT(onSendErrorOccurred(int)));
    return map.bulk();
}

void CSynthMemory::receiveMidi(ByteView message, bool prefixF0)
{
    Bytes whole;
    if (prefixF0) {
        whole.resize(message.size() + 1, kStartOfExclusive);
        std::ranges::copy(message, whole.begin() + 1);
        message = whole;
    }
    multiMap().bulk().receive(message);
    voiceMap().bulk().receive(message);
}

void CSynthMemory::requestPresetVoiceBulk(QObject* receiver, int value)
{
    receivingFor(receiver, voiceMap()).requestPresetVoices(0, value);
}

void CSynthMemory::requestMultiBulk(QObject* receiver, int value)
{
    multiMap().storeEditBuffer(multi::kCategory, multi::kVoice);
    multiMap().clearSoloMute();
    receivingFor(receiver, multiMap()).requestMulti(value);
}

void CSynthMemory::requestCurrentVoiceBulk(QObject* receiver, int value)
{
    receivingFor(receiver, voiceMap()).requestCurrentVoice(value);
}

void CSynthMemory::requestUserVoiceBulk(int bank, QObject* receiver, int value)
{
    receivingFor(receiver, voiceMap()).requestUserBank(bank, value);
}

bool CSynthMemory::hasReceivedUserVoice() const
{
    return voiceMap().bulk().hasStoredUserVoice();
}

void CSynthMemory::requestIdentity(QObject* receiver)
{
    CBulk& engine = voiceMap().bulk();
    link(engine, SIGNAL(identityReplyRecieved()), receiver, SLOT(onRcvIdentityReply()));
    engine.requestIdentity();
}

void CSynthMemory::sendMultiBulk(QObject* receiver)
{
    multiMap().storeEditBuffer(multi::kCategory, multi::kVoice);
    sendingFor(receiver, multiMap()).sendMulti();
}

void CSynthMemory::sendUserVoiceBulk(int bank, QObject* receiver)
{
    sendingFor(receiver, voiceMap()).buildUserBankDump(bank);
}

void CSynthMemory::sendMultipleHeader()
{
    voiceMap().bulk().sendMultipleHeader();
}

void CSynthMemory::sendMultipleFooter(QObject* receiver)
{
    sendingFor(receiver, voiceMap()).sendMultipleFooter();
}

void CSynthMemory::sendCurrentVoice(QObject* receiver)
{
    const int type = std::max(voiceMap().editBufferSource().type, 0);
    for (int category = 0; category < voiceMap().categoryCount(); ++category) {
        if (bankType(category) == type) {
            monitorEditBuffVoice(receiver, category);
            return;
        }
    }
}

bool CSynthMemory::monitorImportVoice(CLibraryFile& import, int category, int voice, QObject* receiver)
{
    if (const auto data = import.voiceDataAddress(category, voice))
        sendingFor(receiver, voiceMap()).buildImportVoiceDump({data->bytes, data->blockGroup}, category);
    return true;
}

bool CSynthMemory::monitorVoice(int category, int voice, QObject* receiver)
{
    sendingFor(receiver, voiceMap()).buildMemoryDump(category, voice);
    return true;
}

bool CSynthMemory::monitorEditBuffVoice(QObject* receiver, int category)
{
    sendingFor(receiver, voiceMap()).buildCurrentVoiceDump(bankType(category), false, category);
    return true;
}

void CSynthMemory::stopBulk()
{
    const std::scoped_lock locked(m_bulkMutex);
    multiMap().bulk().stopBulk();
    voiceMap().bulk().stopBulk();
}

bool CSynthMemory::bulkTimer()
{
    const std::scoped_lock locked(m_bulkMutex);
    const bool multiSent = multiMap().bulk().sendNext();
    const bool voiceSent = voiceMap().bulk().sendNext();
    return multiSent || voiceSent;
}

bool CSynthMemory::awaitsDelivery() const
{
    const std::scoped_lock locked(m_bulkMutex);
    return multiMap().bulk().awaitsDelivery() || voiceMap().bulk().awaitsDelivery();
}

int CSynthMemory::bulkCustomEvent() const
{
    return m_sendingMap ? m_sendingMap->bulk().currentProgress() : 0;
}

bool CSynthMemory::turnOffThruPort(IHxPreferences* host, bool off)
{
    if (!host || off == m_savedThru.has_value())
        return false;

    HxMidiThru saved = m_savedThru.value_or(HxMidiThru());
    if (off && failed(host->ReadProperty(kHxMidiThruProperty, &saved, sizeof saved)))
        return false;
    const HxMidiThru wanted{off ? 0 : saved.enabled, saved.hostData};
    if (failed(host->WriteProperty(kHxMidiThruProperty, &wanted, sizeof wanted)))
        return false;
    m_savedThru = off ? std::optional(saved) : std::nullopt;
    return true;
}
