// The life cycle of the memory API, its values and their observers.

#include "console/service/kestra_mem_api.h"

#include "appserver/gui_call.h"
#include "console/description/conversions.h"
#include "console/description/multi_addresses.h"
#include "console/description/pseudo_addresses.h"
#include "console/description/symbol_dictionary.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "console/service/kestra_mem_api_task.h"
#include "console/service/recall_logic.h"
#include "include/mem_api_lock.h"
#include "memapi/observer_proxy.h"
#include "utilities/threading.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// Every bit is set, so a test for any single flag succeeds.
constexpr int kAllWriteFlags = -1;
constexpr int kTransmitFlag = 1;
constexpr int kSampleRate = 48000;
constexpr int kBitsPerSwitchByte = 8;

// The interface numbers an address a, b, c, but the memory's Address holds b last: 1, 2, 3 becomes
// {1, 3, 2}. The observers are alerted with the interface's order, so the two must not be mixed.
constexpr Address addressOf(int a, int b, int c)
{
    return {a, c, b};
}

/// Choosing a part's voice again brings back that voice's values, so it is never redundant.
bool selectsVoice(int a, int b)
{
    // The comparison takes in every b up to kProgram, not just kProgram itself.
    return a == multi::kPartBlock && b <= multi::kProgram;
}

/// A translator takes itself out of the application when it goes.
std::unique_ptr<QTranslator> installTranslator(const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // The locale's name completes the file name, as in kestra_de_DE.qm. Without such a file the
    // answer is null, and nothing is installed.
    if (!translator->load(folder + "/kestra_" + QLocale().name() + ".qm"))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace

ComPtr<KestraIMemAPI> KestraIMemAPI::create(const QString& folder)
{
    return ComPtr<KestraIMemAPI>::adopt(new KestraIMemAPI(folder.isEmpty() ? libraryDir() : folder));
}

KestraIMemAPI::KestraIMemAPI(const QString& folder)
    : m_translator(installTranslator(folder))
{
    // Balanced by the release in the destructor.
    acquireSymbolMap();
    initialize();
    m_memory = std::make_unique<CSynthMemory>(this, folder);

    auto object = std::make_unique<KestraIMemAPIQObject>(*this);
    // The plain pointer is taken before the ownership moves to the base, since the unique_ptr is
    // null afterwards.
    m_toolkitObject = object.get();
    setToolkitObject(std::move(object));
    createRecall();

    // A map that marks a change holds its own lock, and so could not start the task.
    const MemAPILock lock(this);
    startTask(std::make_unique<KestraMemAPITask>(*this));
}

KestraIMemAPI::~KestraIMemAPI()
{
    releaseSymbolMap();
}

void KestraIMemAPI::finalRelease()
{
    // Every thread that reads the memory ends before the memory goes.
    destroyRecall();
    m_toolkitObject->shutDownTransfers();
    terminate();
    // Has to stay last, as no member may be touched after it.
    delete this;
}

MemAPITask* KestraIMemAPI::MAPI_task(HRESULT* err)
{
    setOptional(err, S_OK);
    return task();
}

void KestraIMemAPI::wakeTask() const
{
    // Without a task there is nobody to wake, and the call does nothing.
    if (const MemAPITask* running = task())
        running->alert();
}

void KestraIMemAPI::alertAddress(int a, int b, int c)
{
    // A negative a names no address: the alert is skipped, but the task is still woken below.
    if (a >= 0)
        task()->alertProxy(a, b, c);
    if (a == multi::kPartBlock && b >= multi::kFirstSwitchByte && b <= multi::kLastSwitchByte) {
        // Each switch byte covers eight consecutive bit addresses. The second one, with b at
        // kFirstSwitchByte + 1, gives firstBit 8 and alerts bits 8 to 15 of the same c, so
        // controls bound to a single bit hear of the change too.
        const int firstBit = (b - multi::kFirstSwitchByte) * kBitsPerSwitchByte;
        for (int bit = firstBit; bit < firstBit + kBitsPerSwitchByte; ++bit)
            task()->alertProxy(pseudo::kPartBitBlock, bit, c);
    }
    wakeTask();
}

void KestraIMemAPI::notifyAllObservers()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    // Held for the whole walk, so activate runs on each observer under the lock.
    const MemAPILock lock(this);
    for (TObserverProxy* observer : observers())
        observer->activate(nullptr);
}

HRESULT KestraIMemAPI::MAPI_setValue(short a, short b, short c, int value, int, int)
{
    const MemAPILock lock(this);
    const Address address = addressOf(a, b, c);
    // Writing the value that is already there succeeds without marking the document or alerting
    // anyone. Voice selections go on regardless.
    if (m_memory->value(address) == value && !selectsVoice(a, b))
        return S_OK;

    // The result decides the returned status only; the document is marked and the observers are
    // alerted in either case.
    const bool stored = m_memory->setValue(address, value);
    m_toolkitObject->markModified();
    alertAddress(a, b, c);
    return toStatus(stored);
}

int KestraIMemAPI::MAPI_getValue(short a, short b, short c, bool, HRESULT* err) const
{
    // Set before the lookup, so the status does not tell whether the address has a parameter. The
    // minimum and maximum below do the same.
    setOptional(err, S_OK);
    const MemAPILock lock(this);
    return m_memory->value(addressOf(a, b, c));
}

int KestraIMemAPI::MAPI_minValue(short a, short b, short c, HRESULT* err) const
{
    setOptional(err, S_OK);
    const MemAPILock lock(this);
    return m_memory->minValue(addressOf(a, b, c));
}

int KestraIMemAPI::MAPI_maxValue(short a, short b, short c, HRESULT* err) const
{
    setOptional(err, S_OK);
    const MemAPILock lock(this);
    return m_memory->maxValue(addressOf(a, b, c));
}

int KestraIMemAPI::MAPI_defaultValue(short, short, short, bool, HRESULT* err) const
{
    // The answer is 0 with S_OK for every address, so a caller cannot tell it from a real default.
    setOptional(err, S_OK);
    return 0;
}

int KestraIMemAPI::MAPI_writeFlags(HRESULT* err) const
{
    setOptional(err, S_OK);
    return kAllWriteFlags;
}

int KestraIMemAPI::MAPI_reservedFlag(HRESULT* err) const
{
    setOptional(err, E_FAIL);
    return 0;
}

int KestraIMemAPI::MAPI_transmitFlag(HRESULT* err) const
{
    setOptional(err, S_OK);
    return kTransmitFlag;
}

int KestraIMemAPI::MAPI_sampleRate(HRESULT* err) const
{
    setOptional(err, S_OK);
    return kSampleRate;
}

// The kind decides which of the numbers count, and a and b come after value here, unlike in the
// other methods. The status is S_OK even when no text was found; except for a parameter label, the
// text is then emptied.
HRESULT KestraIMemAPI::MAPI_valueText(short c, int kind, QString* text, QPixmap*, int value, int, short a,
                                      short b)
{
    const MemAPILock lock(this);
    const auto found = [&]() -> std::optional<QString> {
        switch (kind) {
        case TextKind::ParameterLabel:
            return m_memory->paramLabel(addressOf(a, b, c));
        case TextKind::NumberedVoice:
            return m_memory->partBankText(c, value);
        case TextKind::BulkRequestName:
            return m_memory->requestName(value);
        case TextKind::UserBankName:
            return m_memory->userBankName(value);
        case TextKind::ShortBankName:
            return m_memory->partShortBankName(c);
        case TextKind::VoiceName:
            return m_memory->partVoiceName(c, value);
        case TextKind::NumberedVoiceOfBank:
            return m_memory->bankText(b, a, value);
        default:
            // A value without a text of its own is shown as a decimal number, so this kind always
            // finds something: 64 becomes "64".
            return m_memory->valueText(addressOf(a, b, c), value).value_or(QString::number(value));
        }
    }();

    // A control on an address without a parameter keeps the label that it was designed with.
    if (text && (found || kind != TextKind::ParameterLabel))
        *text = found.value_or(QString());
    return S_OK;
}

HRESULT KestraIMemAPI::MAPI_getIndParamEditState(short a, short b, short c, bool& visible, bool& enabled)
{
    const MemAPILock lock(this);
    const auto state = m_memory->isParamEditable(addressOf(a, b, c));
    // An address without a state stays visible and enabled, and only the failing status tells it
    // apart. For the others, editable decides the visibility and a running comparison disables the
    // control without hiding it.
    visible = !state || state->editable;
    enabled = !state || !state->comparing;
    return toStatus(state.has_value());
}

HRESULT KestraIMemAPI::MAPI_hasParamAttribute(short a, short b, short, int mask)
{
    const MemAPILock lock(this);
    // One common bit is enough: mask 6 matches a byte of 2. A mask of 0 never matches.
    return toStatus((m_memory->blockByte(a, b) & mask) != 0);
}

int KestraIMemAPI::MAPI_blockCount(HRESULT* err) const
{
    setOptional(err, S_OK);
    const MemAPILock lock(this);
    return m_memory->blockCount();
}

unsigned KestraIMemAPI::MAPI_blockAttribute(short block, HRESULT* err) const
{
    setOptional(err, S_OK);
    const MemAPILock lock(this);
    return m_memory->blockWord(block);
}

CSynthMemory::BlockElements KestraIMemAPI::MAPI_blockElements(int block) const
{
    const MemAPILock lock(this);
    return m_memory->blockImage(block);
}

std::optional<Address> KestraIMemAPI::MAPI_blockElementAddress(int block, int element) const
{
    const MemAPILock lock(this);
    return m_memory->paramAddress(block, element);
}

HRESULT KestraIMemAPI::MAPI_uiEvent(UiEvent event)
{
    // The toolkit object handles the event on the GUI thread, so the call can come from another
    // one. The S_OK below says nothing of how the handling went.
    postToGuiThread(m_toolkitObject, [this, event] { m_toolkitObject->uiEvent(event); });
    return S_OK;
}
