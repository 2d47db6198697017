/*
 * Carries a bound object's value between the object and memory. Copying, pasting and resetting go
 * through the virtual `process`, whose implementations ask `beginProcess` whether they may go on
 * and `evaluate` what to show. The address in `a`, `b` and `c` also forms the key of the
 * registration, so a proxy has to disconnect before its address changes.
 */
#include "memapi/mem_proxy.h"

#include "memapi/mem_api_anchor.h"
#include "memapi/observer_event.h"
#include "memapi/param_info.h"
#include "utilities/threading.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const Q_UINT8* asRawData(const QDataStream& stream)
{
    return reinterpret_cast<const Q_UINT8*>(&stream);
}

// `process` offers only a byte pointer, so a stream travels disguised as one. The cast is valid
// only for a pointer made by `asRawData`, hence for copy and paste alone; null stays null.
QDataStream* asStream(const Q_UINT8* rawData)
{
    return reinterpret_cast<QDataStream*>(const_cast<Q_UINT8*>(rawData));
}

// NaN is sorted out first, because `clamp` passes it on and its conversion to `int` is undefined.
// 3.9 gives 3, -3.9 gives -3, and 1e12 gives 2147483647.
int truncated(double value)
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

} // namespace

TMemProxy* TMemProxy::realMemoryProxy(QMouseEvent*)
{
    return this;
}

bool TMemProxy::registerWithMemAPI()
{
    IMemAPI* api = readyMemAPI();
    if (!api)
        return false;
    const TMemSilentHelper silent(m_silentCounter);
    api->MAPI_registerObserver(this, observerKey(a, b, c), nullptr);
    return true;
}

void TMemProxy::disconnectMemAPI()
{
    // The key is built from the present address, so that must still be the one used for
    // registering.
    if (IMemAPI* api = readyMemAPI(); api && isConnected())
        api->MAPI_unregisterObserver(this, observerKey(a, b, c));
    setConnected(false);
}

void TMemProxy::detachFromMemAPI()
{
    // This copy keeps the mutex alive until the lock is released, since `setMemAPI(nullptr)` drops
    // the proxy's own share.
    const auto shared = anchor();
    if (!shared)
        return;
    const std::scoped_lock lock(shared->mutex);
    disconnectMemAPI();
    setMemAPI(nullptr);
}

void TMemProxy::applyConnection(int)
{
    // Null for an object that is no widget, which then only connects.
    QWidget* widget = disableAutoHide() ? nullptr : dynamic_cast<QWidget*>(this);
    if (isConnected()) {
        if (widget)
            widget->show();
        connectMemAPI();
    } else if (widget && !namedAddress().isEmpty()) {
        widget->hide();
    }
}

void TMemProxy::setNamedAddress(const QString& text)
{
    if (text == m_namedAddress)
        return;
    m_namedAddress = text;
    disconnectMemAPI();
    // If there is no memory API yet, the list stays empty, and that makes the next `bindProxy`
    // parse the text.
    m_parsedList.clear();
    if (IMemAPI* api = memAPI())
        api->MAPI_resolveNamedAddress(&m_parsedList, m_namedAddress);
}

void TMemProxy::setMemAPIaddress(short block, short offset, short part)
{
    disconnectMemAPI();
    a = block;
    b = offset;
    if (part != -1)
        c = part;
}

void TMemProxy::setCurrentAddress(const AddressElement& element)
{
    a = element.a;
    b = element.b;
    c = element.c;
    m_rangeStart = element.rangeStart;
    m_rangeCount = element.rangeCount;
}

void TMemProxy::copyParameters(QDataStream& stream, unsigned extra)
{
    process(asRawData(stream), ProcessOperation::Copy, extra);
}

void TMemProxy::pasteParameters(const QDataStream& stream, unsigned extra)
{
    process(asRawData(stream), ProcessOperation::Paste, extra);
}

void TMemProxy::reset2defaults(unsigned extra)
{
    process(nullptr, ProcessOperation::Reset, extra);
}

void TMemProxy::reset2AltDefaults(unsigned extra)
{
    process(nullptr, ProcessOperation::ResetToAlternative, extra);
}

bool TMemProxy::getInformation(double& value, double& minimum, double& maximum, bool& valid)
{
    const IMemAPI* api = readyMemAPI();
    if (!api)
        return false;
    minimum = api->MAPI_minValue(a, b, c);
    maximum = api->MAPI_maxValue(a, b, c);
    value = api->MAPI_getValue(a, b, c);
    valid = true;
    return true;
}

bool TMemProxy::setInformation(const double& value)
{
    if (!readyMemAPI())
        return false;
    writeToMemory(truncated(value));
    return true;
}

HRESULT TMemProxy::writeToMemory(int value)
{
    IMemAPI* api = readyMemAPI();
    return api ? api->MAPI_setValue(a, b, c, value, api->MAPI_writeFlags(), IMemAPI::kWriteMode) : E_FAIL;
}

// The enabled state is touched only on a mismatch: wanted enabled while `WA_ForceDisabled` is set,
// or the reverse.
void TMemProxy::setWidgetShowState(QWidget* widget)
{
    IMemAPI* api = memAPI();
    bool visible = true;
    bool enabled = true;
    if (!widget || !api || api->MAPI_getIndParamEditState(a, b, c, visible, enabled) != S_OK)
        return;

    // The widget's own state counts here; `isEnabled` also reflects its parents.
    if (enabled == widget->testAttribute(Qt::WA_ForceDisabled))
        widget->setEnabled(enabled);
    widget->setVisible(visible);
}

bool TMemProxy::beginProcess()
{
    IMemAPI* api = readyMemAPI();
    if (!api)
        return false;
    if (NS_Utilities::mainThreadRunning())
        return true;
    // The event carries neither data nor operation, so a copy, paste or reset requested on this
    // thread is not carried out later.
    MAPI_postObserverEvent(api, this);
    return false;
}

// With 40 in memory, a permitted paste of 64 gives 64 with `Paste`, which the caller may write; a
// refused one gives 40 with `MemoryChanged`, which it only shows.
TMemProxy::Outcome TMemProxy::evaluate(const Q_UINT8* rawData, int operation)
{
    const IMemAPI& api = *memAPI();
    const int current = api.MAPI_getValue(a, b, c);

    switch (operation) {
    case ProcessOperation::Reset:
        return {api.MAPI_defaultValue(a, b, c, false), operation};
    case ProcessOperation::ResetToAlternative: {
        HRESULT detail = S_OK;
        const int alternative = api.MAPI_defaultValue(a, b, c, true, &detail);
        // Any `detail` but `S_OK` discards the alternative and falls back on the ordinary default.
        return {detail == S_OK ? alternative : api.MAPI_defaultValue(a, b, c, false), operation};
    }
    case ProcessOperation::Paste:
        if (const auto record = TParamInfoReader(asStream(rawData)).record();
            record && api.MAPI_pasteAllowed(a, b, record->b, 0))
            return {record->value, operation};
        break;
    case ProcessOperation::Copy:
        if (QDataStream* stream = asStream(rawData))
            TParamInfoWriter(*this, current, nullptr).write(*stream);
        break;
    default:
        break;
    }
    return {current, ProcessOperation::MemoryChanged};
}
