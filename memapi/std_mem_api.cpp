/*
 * Holds the state that the proxies of one memory API share. A proxy that registers has its
 * `process` connected to the `trigger` of the observer for its key, so one trigger reaches all
 * proxies of that key. One recursive mutex, kept in a shared anchor, guards the registry, while
 * atomics carry what is read without it. Both `terminate` and the destructor end in `retire`,
 * which therefore has to bear running twice.
 */
#include "memapi/std_mem_api.h"

#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "memapi/layer_binding.h"
#include "memapi/mem_api_task.h"
#include "memapi/mem_proxy_basic.h"
#include "memapi/observer_proxy.h"

#include <QMdiArea>
#include <QTimer>
#include <QVariant>

namespace {

constexpr std::chrono::milliseconds kBlinkInterval{512};
constexpr unsigned char kLastDeviceChannel = 7;

bool setConnection(QObject* sender, const char* signal, QObject* receiver, const char* member, bool connect)
{
    if (!sender || !receiver)
        return false;
    if (connect)
        return QObject::connect(sender, signal, receiver, member, Qt::DirectConnection);
    return QObject::disconnect(sender, signal, receiver, member);
}

bool setObserving(TObserverProxy* observer, TMemProxyBasic* proxy, bool observing)
{
    // The cast goes across to the proxy's other base; a null proxy, or one that is no `QObject`,
    // gives false.
    return setConnection(observer, SIGNAL(trigger(const Q_UINT8*, int, Q_UINT32)),
                         dynamic_cast<QObject*>(proxy), SLOT(process(const Q_UINT8*, int, Q_UINT32)),
                         observing);
}

unsigned char deviceChannelOf(const IPrefsQuery* prefs)
{
    if (!prefs)
        return 0;
    // The range check follows the narrowing: a stored -1 becomes 255 and falls back to 0, as 8
    // does.
    const auto channel = static_cast<unsigned char>(prefs->PQ_value(Preference::DeviceNumber).toInt());
    return channel <= kLastDeviceChannel ? channel : 0;
}

} // namespace

StdIMemAPI::StdIMemAPI() = default;

StdIMemAPI::~StdIMemAPI()
{
    retire();
}

HRESULT StdIMemAPI::initialize()
{
    const MemAPILock lock(this);
    m_anchor->api = this;
    return S_OK;
}

HRESULT StdIMemAPI::terminate()
{
    retire();
    return S_OK;
}

void StdIMemAPI::retire()
{
    // Comes before the lock, because waiting for the task's thread while holding a lock that it
    // may want could deadlock.
    stopTask();
    {
        const std::scoped_lock lock(m_anchor->mutex);
        // Cleared under the mutex, so whoever locks the anchor finds either the object before its
        // teardown or null.
        m_anchor->api = nullptr;
        m_qself = nullptr;
    }
    // The timer is a child of the toolkit object. Were the parent deleted first, it would take the
    // timer along and this pointer would free it again.
    m_blinkTimer.reset();
    m_ownedQself.reset();
}

void StdIMemAPI::setToolkitObject(std::unique_ptr<QObject> object)
{
    m_qself = object.get();
    m_ownedQself = std::move(object);
}

MemAPITask* StdIMemAPI::startTask(std::unique_ptr<MemAPITask> task)
{
    m_ownedTask = std::move(task);
    // Published before the start, so that the task's own thread already gets it from `task`.
    m_task = m_ownedTask.get();
    m_ownedTask->start();
    return m_ownedTask.get();
}

void StdIMemAPI::stopTask()
{
    if (MemAPITask* running = m_task)
        running->stop();
}

HRESULT StdIMemAPI::MAPI_applyLayerToProxy(TMemProxy* proxy, int layer)
{
    return LayerBinding::bindProxy(*this, proxy, layer);
}

HRESULT StdIMemAPI::MAPI_applyLayer(QObject* root, int layer)
{
    return LayerBinding::bindTree(*this, root, layer);
}

HRESULT StdIMemAPI::MAPI_registerObserver(TMemProxyBasic* proxy, unsigned key, TObserverProxy* given)
{
    const MemAPILock lock(this);
    // While closing down the proxy stays unconnected, although the answer is still `S_OK`.
    if (MAPI_closingDown(false) == S_OK)
        return S_OK;

    TObserverProxy* observer = MAPI_findObserver(key);
    if (!observer) {
        // `given` is taken over only when the key has no observer yet; otherwise it is ignored.
        observer = given ? given : new TObserverProxy;
        m_observers[key].reset(observer);
    }
    if (setObserving(observer, proxy, true))
        proxy->setConnected(true);
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned key)
{
    const MemAPILock lock(this);
    setObserving(MAPI_findObserver(key), proxy, false);
    if (key == kLentObserverKey) {
        // Releasing the pointer keeps the lent observer from being deleted with its entry. Other
        // observers stay registered even after their last proxy has left.
        if (auto entry = m_observers.extract(key))
            std::ignore = entry.mapped().release();
    }
    return S_OK;
}

TObserverProxy* StdIMemAPI::MAPI_findObserver(unsigned key, HRESULT* err) const
{
    setOptional(err, S_OK);
    const MemAPILock lock(this);
    const auto found = m_observers.find(key);
    return found == m_observers.end() ? nullptr : found->second.get();
}

std::vector<TObserverProxy*> StdIMemAPI::observers() const
{
    const MemAPILock lock(this);
    std::vector<TObserverProxy*> snapshot;
    snapshot.reserve(m_observers.size());
    for (const auto& [key, observer] : m_observers)
        snapshot.push_back(observer.get());
    return snapshot;
}

HRESULT StdIMemAPI::MAPI_suspendNotifications(bool suspend) const
{
    const MemAPILock lock(this);
    // Suspensions nest: two suspends and one resume leave 1, which still suspends. A resume
    // without its suspend would leave -1, and the next suspend would reach only 0.
    m_suspendCount += suspend ? 1 : -1;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_suspended() const
{
    const MemAPILock lock(this);
    return toStatus(m_suspendCount > 0);
}

HRESULT StdIMemAPI::MAPI_lock(bool lock) const
{
    if (lock)
        m_anchor->mutex.lock();
    else
        m_anchor->mutex.unlock();
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_tryLock() const
{
    // A success needs its own `MAPI_lock(false)` on the same thread, even if that thread held the
    // lock before.
    return toStatus(m_anchor->mutex.try_lock());
}

HRESULT StdIMemAPI::MAPI_closingDown(bool set) const
{
    const MemAPILock lock(this);
    // Nothing sets this back; with false the call only asks.
    if (set)
        m_closingDown = true;
    return toStatus(m_closingDown);
}

HRESULT StdIMemAPI::MAPI_setIgnoreIntermediateChanges(bool ignore) const
{
    m_ignoreIntermediateChanges = ignore;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_setOnline(unsigned flags)
{
    m_online = flags;
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_signalSlot(const char* signal, QObject* receiver, const char* member,
                                    bool connect) const
{
    const MemAPILock lock(this);
    return toStatus(setConnection(m_qself, signal, receiver, member, connect));
}

HRESULT StdIMemAPI::MAPI_slotSignal(const char* member, QObject* sender, const char* signal,
                                    bool connect) const
{
    const MemAPILock lock(this);
    return toStatus(setConnection(sender, signal, m_qself, member, connect));
}

QTimer* StdIMemAPI::MAPI_blinkingTimer(bool* phase, HRESULT* err) const
{
    setOptional(err, S_OK);
    // Made on the first request. Later callers share the timer and its phase, which flips every
    // 512 ms, so a full cycle takes 1024.
    if (!m_blinkTimer) {
        m_blinkTimer = std::make_unique<QTimer>(m_qself.load());
        // The first connection, so every control that blinks sees the new phase.
        m_blinkTimer->callOnTimeout([this] { toggleBlinkState(); });
        m_blinkTimer->start(kBlinkInterval);
    }
    setOptional(phase, m_blinkState);
    return m_blinkTimer.get();
}

void StdIMemAPI::toggleBlinkState() const
{
    m_blinkState = !m_blinkState;
}

HRESULT StdIMemAPI::MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                                   IClientServices* services)
{
    if (index != kInstrumentPort)
        return E_INVALIDARG;

    const unsigned char channel = deviceChannelOf(prefs);
    const MemAPILock lock(this);
    m_portProxy = proxy;
    m_prefs = prefs;
    m_services = services;
    m_deviceChannel = channel;
    return S_OK;
}

TMIDIProxyInOut* StdIMemAPI::MAPI_ioProxy(int index) const
{
    return index == kInstrumentPort ? m_portProxy.load() : nullptr;
}

HRESULT StdIMemAPI::MAPI_setWorkspace(QMdiArea* workspace)
{
    m_workspace = workspace;
    return S_OK;
}

QMdiArea* StdIMemAPI::MAPI_workspace(HRESULT* err) const
{
    // The guarded pointer clears itself, so a destroyed workspace is reported like one that was
    // never set.
    setOptional(err, toStatus(!m_workspace.isNull()));
    return m_workspace;
}

HRESULT StdIMemAPI::MAPI_associateEditor(short a, short b, short c, int kind, const QUuid& editor, int value)
{
    const MemAPILock lock(this);
    m_editors[{a, b, c, kind}] = {editor, value};
    return S_OK;
}

HRESULT StdIMemAPI::MAPI_getAssociatedEditor(short a, short b, short c, int kind, QUuid& editor, int& value)
{
    const MemAPILock lock(this);
    const auto found = m_editors.find({a, b, c, kind});
    // An unknown key is answered with `S_OK` as well; the null id and the value 0 are the only
    // sign of it.
    const Editor associated = found == m_editors.end() ? Editor{} : found->second;
    editor = associated.id;
    value = associated.value;
    return S_OK;
}
