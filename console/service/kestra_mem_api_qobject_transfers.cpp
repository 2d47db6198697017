// The transfer slots of the toolkit-side object.

#include "appserver/gui_call.h"
#include "console/service/bulk_transfers.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "utilities/threading.h"

#include <QVariant>

namespace {

constexpr int kIntervalWithoutPreferences = 30;

} // namespace

int KestraIMemAPIQObject::getTransmitInterval() const
{
    const MemAPILock lock(&m_server);
    const IPrefsQuery* prefs = m_server.MAPI_prefs();
    return prefs ? std::max(prefs->PQ_value(Preference::TransmitInterval).toInt(), 0)
                 : kIntervalWithoutPreferences;
}

bool KestraIMemAPIQObject::TurnOffThruPort(bool off)
{
    const MemAPILock lock(&m_server);
    return memory().turnOffThruPort(m_server.hostPreferences().get(), off);
}

void KestraIMemAPIQObject::requestPresetVoiceBulk()
{
    m_transfers->request(BulkState::BulkRequestPresets,
                         [this](int value) { memory().requestPresetVoiceBulk(this, value); });
}

void KestraIMemAPIQObject::requestMultiBulk()
{
    m_transfers->request(BulkState::BulkRequestMulti,
                         [this](int value) { memory().requestMultiBulk(this, value); });
    // Mute and solo are off now, whatever becomes of the request.
    NotifyAll();
}

void KestraIMemAPIQObject::requestUserVoiceBulk(int bank)
{
    m_transfers->request(BulkState::BulkRequestUserBank,
                         [this, bank](int value) { memory().requestUserVoiceBulk(bank, this, value); });
}

void KestraIMemAPIQObject::specialBulkRequestTimeOuted()
{
    m_transfers->repeatPlainly();
}

void KestraIMemAPIQObject::onRcvBulk()
{
    m_transfers->dumpArrived();
}

void KestraIMemAPIQObject::onRcvProgressChanged(int percent)
{
    m_transfers->receiveProgressed(percent);
}

void KestraIMemAPIQObject::OnRcvErrorOccured(int code)
{
    emit bulkRcvErrorOccurred(code);
}

void KestraIMemAPIQObject::sendMultiBulk()
{
    m_transfers->sendAtOnce([this] { memory().sendMultiBulk(this); });
}

void KestraIMemAPIQObject::startAudition(const std::function<void()>& queue)
{
    m_transfers->sendAtOnce(queue);
}

void KestraIMemAPIQObject::sendUserVoiceBulk(int bank)
{
    m_transfers->sendBank(bank);
}

void KestraIMemAPIQObject::onRcvIdentityReply()
{
    m_transfers->identityChecked(true);
}

void KestraIMemAPIQObject::identityReplyTimeOut()
{
    m_transfers->identityChecked(false);
}

void KestraIMemAPIQObject::bulkTimer()
{
    m_transfers->sendNextMessage();
}

void KestraIMemAPIQObject::onSendProgressChanged(int percent, int)
{
    m_transfers->sendProgressed(percent);
}

void KestraIMemAPIQObject::onSendErrorOccurred(int code)
{
    m_transfers->sendRefused(code);
}

void KestraIMemAPIQObject::stopBulkRequest()
{
    m_transfers->stopUsersTransfer();
}

void KestraIMemAPIQObject::stopEveryTransfer()
{
    m_transfers->stop();
}

void KestraIMemAPIQObject::giveWayToRecall()
{
    m_transfers->giveWay();
}

void KestraIMemAPIQObject::shutDownTransfers()
{
    m_transfers->shutDown();
}

void KestraIMemAPIQObject::OnRecallComplete(bool uploading, bool documentDirty, bool currentBufferDirty)
{
    if (!NS_Utilities::mainThreadRunning()) {
        postToGuiThread(this, [=, this] { OnRecallComplete(uploading, documentDirty, currentBufferDirty); });
        return;
    }
    if (documentDirty && !uploading)
        markModified();
    else if (documentDirty || currentBufferDirty)
        DSL_setDocumentDirty(true);
}
