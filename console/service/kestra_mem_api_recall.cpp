// The memory API's entry to the total recall.

#include "console/service/bulk_types.h"
#include "console/service/kestra_mem_api.h"
#include "console/service/recall_logic.h"
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "platform/halyard/progress_handler.h"
#include "platform/transport/midi_proxy.h"
#include "platform/wide_text.h"
#include "utilities/com_support.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

constexpr int kIntervalWithoutPreferences = 5;

bool hasInstrumentPorts(const IMemAPI& api)
{
    const MemAPILock lock(&api);
    const TMIDIProxyInOut* port = api.MAPI_ioProxy(IMemAPI::kInstrumentPort);
    return port && !port->portId(TMIDIProxyInOut::kInput).isNull()
           && !port->portId(TMIDIProxyInOut::kOutput).isNull();
}

int recallInterval(const IMemAPI& api)
{
    const MemAPILock lock(&api);
    const IPrefsQuery* prefs = api.MAPI_prefs();
    return prefs ? prefs->PQ_value(Preference::TransmitInterval).toInt() : kIntervalWithoutPreferences;
}

} // namespace

void KestraIMemAPI::createRecall()
{
    m_recall = std::make_unique<RecallLogic>(*this, *m_memory);
}

void KestraIMemAPI::destroyRecall()
{
    MemAPILock lock(this);
    const auto recall = std::move(m_recall);
    lock.unlock();
}

void KestraIMemAPI::interruptRecall()
{
    const MemAPILock lock(this);
    if (m_recall)
        m_recall->interrupt();
}

void KestraIMemAPI::MAPI_cancelRecall()
{
    m_recall->cancel();
}

HRESULT KestraIMemAPI::MAPI_totalRecall(void*, bool upload, unsigned features,
                                        IHxClientProgressHandler* handler, HRESULT*)
{
    if (!hasInstrumentPorts(*this))
        MAPI_setPortsFromPreferences();
    if (hasInstrumentPorts(*this))
        return toStatus(m_recall->start(features, upload, handler, recallInterval(*this)));

    const QString message = QCoreApplication::translate("@default", "Marlo Editor")
                            + QCoreApplication::translate("KestraIMemAPI", " ports are not setup!");
    if (handler)
        handler->progress(0, 0, kTransferComplete, toWide(message.toStdString()).c_str());
    return E_FAIL;
}

HRESULT KestraIMemAPI::MAPI_recallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected,
                                             bool* offline, std::uint32_t* last)
{
    if (names)
        *names = CreateOLEString(RecallLogic::featureNames());
    setOptional(count, std::numeric_limits<std::uint32_t>::max());
    setOptional(selected, 0U);
    setOptional(offline, false);
    setOptional(last, 1U);
    return S_OK;
}
