/*
 * Carries a parameter's value both ways between the memory and a receiver. A change in memory
 * enters at `process`, which sets the value silently so that it is not written back. A value from
 * the GUI enters at `setValue` and is written. Both paths end in `triggerValueChanged`, though a
 * value that is already held is normally not signalled again.
 */
#include "memapi/simple_notifier.h"

#include "utilities/threading.h"

#include <QPointer>

#include <cstring>
#include <utility>

// Whoever hears of a value may delete the notifier; hence the guarded pointers after each such call.

CSimpleNotifier::CSimpleNotifier(QObject* parent, const char* name)
    : QObject(parent)
{
    setObjectName(QString::fromLatin1(name));
}

CSimpleNotifier::~CSimpleNotifier()
{
    detachFromMemAPI();
}

CSimpleNotifier* CSimpleNotifier::Create(IMemAPI& api, QObject* receiver, const QString& namedAddress,
                                         int layer, const char* member, CSimpleNotifier* existing,
                                         void* reference)
{
    CSimpleNotifier* const notifier = existing ? existing : new CSimpleNotifier(receiver);
    // The receiver is connected before the layer is applied; connected later, it would miss the
    // first value.
    if (!notifier->connectReceiver(receiver, member, reference))
        return notifier;

    notifier->setNamedAddress(namedAddress);
    if (layer >= 0)
        api.MAPI_applyLayer(notifier, layer);
    return notifier;
}

CSimpleNotifier* CSimpleNotifier::Create(IMemAPI& api, QObject* receiver,
                                         const IMemAPI::TSingleAddress* address, int layer,
                                         const char* member, CSimpleNotifier* existing, void* reference)
{
    CSimpleNotifier* const notifier = existing ? existing : new CSimpleNotifier(receiver);
    notifier->connectReceiver(receiver, member, reference);

    if (address)
        notifier->setMemAPIaddress(address->a, address->b, address->c);
    if (layer >= 0)
        api.MAPI_applyLayer(notifier, layer);
    return notifier;
}

bool CSimpleNotifier::connectReceiver(QObject* receiver, const char* member, void* reference)
{
    if (!receiver)
        receiver = parent();
    if (!receiver)
        return false;

    m_reference = reference;
    // `SLOT(changed(int, CSimpleNotifier*))` contains the class name and so gets the notifier too,
    // while `SLOT(changed(int))` gets the value alone.
    const bool wantsSender = member && std::strstr(member, staticMetaObject.className());
    connect(this, wantsSender ? SIGNAL(valueChangedObj(int, CSimpleNotifier*)) : SIGNAL(valueChanged(int)),
            receiver, member, Qt::DirectConnection);
    return true;
}

void CSimpleNotifier::connectMemAPI()
{
    registerWithMemAPI();
}

void CSimpleNotifier::applyConnection(int layer)
{
    // An address that was given as numbers serves every layer.
    if (namedAddress().isEmpty() && memAPIReady())
        setConnected(true);
    TMemProxy::applyConnection(layer);
}

void CSimpleNotifier::process(const Q_UINT8* rawData, int operation, Q_UINT32)
{
    if (!beginProcess() || !inActiveMode())
        return;

    const auto [value, effect] = operation == ProcessOperation::ResetToAlternative
                                     ? Outcome{memAPI()->MAPI_getValue(a, b, c), operation}
                                     : evaluate(rawData, operation);
    // Only what is already in memory is set silently. With any other effect a new value still has
    // to be written, which the plain `setValue` does.
    if (effect == ProcessOperation::MemoryChanged)
        setValueSilently(clipWithinRange(value));
    else
        setValue(clipWithinRange(value));
}

void CSimpleNotifier::setValueSilently(int value)
{
    const QPointer alive(this);
    // A counter rather than a flag, since a receiver can cause a nested silent change: through 0,
    // 1, 2, 1, 0 the outer one stays silent to its end.
    ++silentCounter();
    setValue(value);
    if (alive)
        --silentCounter();
}

void CSimpleNotifier::setValue(int value)
{
    if (!NS_Utilities::mainThreadRunning())
        return;

    if (value == m_value) {
        // The edit state is asked first so that it is brought up to date even when
        // `m_alwaysUpdate` alone would decide.
        if (visibilityChanged() || m_alwaysUpdate)
            triggerValueChanged();
        return;
    }

    const QPointer alive(this);
    // Stored before the write, so that a notification arriving during it finds the value
    // unchanged.
    m_value = value;
    if (inActiveMode() && !isSilent())
        writeToMemory(value);
    if (alive)
        triggerValueChanged();
}

void CSimpleNotifier::triggerValueChanged()
{
    const QPointer alive(this);
    emit valueChanged(m_value);
    // Reads the value afresh: if a receiver of `valueChanged(5)` sets 6, this signal carries 6,
    // after the nested call has already sent it once.
    if (alive)
        emit valueChangedObj(m_value, this);
}

int CSimpleNotifier::getValue() const
{
    if (const IMemAPI* api = activeMemAPI())
        m_value = api->MAPI_getValue(a, b, c);
    return m_value;
}

bool CSimpleNotifier::visibilityChanged()
{
    IMemAPI* const api = activeMemAPI();
    EditState state;
    if (!api || isSilent() || api->MAPI_getIndParamEditState(a, b, c, state.visible, state.enabled) != S_OK)
        return false;
    // The exchange stores the new state and yields the old, so each difference is reported once. A
    // failed query leaves the stored state alone.
    return std::exchange(m_editState, state) != state;
}

IMemAPI* CSimpleNotifier::activeMemAPI() const
{
    return inActiveMode() ? readyMemAPI() : nullptr;
}
