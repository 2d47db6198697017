#pragma once

#include "include/mem_api.h"
#include "memapi/export.h"
#include "memapi/mem_api_anchor.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

/// Base of every memory API: all that needs no knowledge of the instrument. A concrete class derives from
/// `ComObject<StdIMemAPI>`, calls `initialize` when it is made and `terminate` in its final release.
class KVMEMAPI_EXPORT StdIMemAPI : public IMemAPI {
public:
    using Interface = IMemAPI;

    /// Unregistering this key takes its observer out of the registry and leaves it to whoever gave it.
    static constexpr unsigned kLentObserverKey = 0xBEAFDEAD;

    /// The lock of `MAPI_lock`. It lives as long as the object.
    std::recursive_mutex* mutex() const { return &m_anchor->mutex; }
    std::shared_ptr<MemAPIAnchor> anchor() const { return m_anchor; }

    /// The device number that the preferences held at the last `MAPI_associate`: 0 to 7.
    unsigned char midiCommunicationChannel() const { return m_deviceChannel; }

    void toggleBlinkState() const;

    HRESULT MAPI_applyLayerToProxy(TMemProxy* proxy, int layer) override;
    HRESULT MAPI_applyLayer(QObject* root, int layer) override;

    HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned key, TObserverProxy* given) override;
    HRESULT MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned key) override;
    TObserverProxy* MAPI_findObserver(unsigned key, HRESULT* err = nullptr) const override;
    HRESULT MAPI_suspendNotifications(bool suspend) const override;
    HRESULT MAPI_suspended() const override;
    HRESULT MAPI_blocked() const override { return MAPI_suspended(); }

    HRESULT MAPI_lock(bool lock) const override;
    HRESULT MAPI_tryLock() const override;
    HRESULT MAPI_closingDown(bool set) const override;
    HRESULT MAPI_ignoreIntermediateChanges() const override { return toStatus(m_ignoreIntermediateChanges); }
    HRESULT MAPI_setIgnoreIntermediateChanges(bool ignore) const override;
    unsigned MAPI_online() const override { return m_online; }
    HRESULT MAPI_setOnline(unsigned flags) override;

    QObject* MAPI_qself() const override { return m_qself; }
    HRESULT MAPI_signalSlot(const char* signal, QObject* receiver, const char* member,
                            bool connect) const override;
    HRESULT MAPI_slotSignal(const char* member, QObject* sender, const char* signal,
                            bool connect) const override;
    QTimer* MAPI_blinkingTimer(bool* phase, HRESULT* err = nullptr) const override;

    unsigned MAPI_proxiesNeeded() const override { return 1; }
    HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                           IClientServices* services) override;
    TMIDIProxyInOut* MAPI_ioProxy(int index) const override;
    IClientServices* MAPI_cs() const override { return m_services; }
    IPrefsQuery* MAPI_prefs() const override { return m_prefs; }
    HRESULT MAPI_setWorkspace(QMdiArea* workspace) override;
    QMdiArea* MAPI_workspace(HRESULT* err = nullptr) const override;

    HRESULT MAPI_associateEditor(short a, short b, short c, int kind, const QUuid& editor,
                                 int value) override;
    HRESULT MAPI_getAssociatedEditor(short a, short b, short c, int kind, QUuid& editor, int& value) override;

    HRESULT MAPI_translateErrorCode(HRESULT code, QString* text) override;
    HRESULT MAPI_readMIDIFromPort(int port, ByteView message, bool addF0, bool fromConsole) override;

    // The answers of a device that lacks the service

    HRESULT MAPI_serviceFrequentTasks() override { return S_OK; }
    HRESULT MAPI_setPortsFromPreferences() override { return S_OK; }
    HRESULT MAPI_uiEvent(UiEvent) override { return S_OK; }
    HRESULT MAPI_HxNotify(const tagHxMSG&) override { return S_FALSE; }
    HRESULT MAPI_saveViaStream(QDataStream&) override { return E_FAIL; }
    HRESULT MAPI_loadViaStream(QDataStream&) override { return E_FAIL; }
    HRESULT MAPI_saveIStream(IStream*) override { return E_NOTIMPL; }
    HRESULT MAPI_loadIStream(IStream*) override { return E_NOTIMPL; }
    HRESULT MAPI_stringList(int, QStringList*) const override { return E_NOTIMPL; }
    HRESULT MAPI_forceRecursiveUpdate(QWidget*) override { return E_NOTIMPL; }
    HRESULT MAPI_registerWindowControl(const char*, const QUuid&, int) override { return E_NOTIMPL; }
    HRESULT MAPI_sendWindowControl(const char*, unsigned short) override { return E_NOTIMPL; }
    HRESULT MAPI_performUndoRedo(bool) override { return E_NOTIMPL; }
    HRESULT MAPI_save4undo(TMemProxy*) override { return E_NOTIMPL; }
    HRESULT MAPI_pushUndoObject(QBuffer*) override { return E_NOTIMPL; }
    HRESULT MAPI_flushUndoBuffers() override { return E_NOTIMPL; }
    HRESULT MAPI_setKarvoFromInpatch(short, short, short, int) override { return E_NOTIMPL; }
    HRESULT MAPI_reqMeterData(bool, TMemProxyBasic*, short, short, short) const override { return E_NOTIMPL; }
    HRESULT MAPI_reqTimeCodeCounter(bool, TMemProxyBasic*) const override { return E_NOTIMPL; }
    void MAPI_cancelRecall() override {}
    HRESULT MAPI_totalRecall(void* data, bool upload, unsigned features, IHxClientProgressHandler* handler,
                             HRESULT* err = nullptr) override;
    HRESULT MAPI_recallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected,
                                  bool* offline, std::uint32_t* last) override;
    HRESULT MAPI_getIndParamEditState(short a, short b, short c, bool& visible, bool& enabled) override;
    int MAPI_getKarvoFromInpatch(short a, short b, short c, bool* flag, TSingleBaseAddress* address,
                                 HRESULT* err = nullptr) override;
    const unsigned short* MAPI_meterTable(int table, int& size, HRESULT* err = nullptr) const override;
    CSimpleNotifier* MAPI_fsNotifier(HRESULT* err = nullptr) const override;

protected:
    StdIMemAPI();
    ~StdIMemAPI() override;

    /// From here on proxies can be bound.
    HRESULT initialize() override;

    /// [GUI thread, without the lock] Stops the task, lets every proxy forget this object and deletes the
    /// toolkit-side object.
    HRESULT terminate() override;

    /// Takes over the object that `MAPI_qself` hands out. Call it once, after `initialize`.
    void setToolkitObject(std::unique_ptr<QObject> object);

    /// [under the lock] Takes over the notification task and starts it. Call it once.
    MemAPITask* startTask(std::unique_ptr<MemAPITask> task);

    /// Null until `startTask`, then valid as long as this object. Takes no lock.
    MemAPITask* task() const { return m_task; }

    /// [without the lock] Ends the task's thread, if there is one.
    void stopTask();

    /// [under the lock] For an override of `MAPI_associate`.
    void setPreferences(IPrefsQuery* prefs) { m_prefs = prefs; }
    void setClientServices(IClientServices* services) { m_services = services; }

    /// A snapshot of the registry, by key, that stays valid while proxies register.
    std::vector<TObserverProxy*> observers() const;

private:
    using EditorKey = std::tuple<short, short, short, int>;

    struct Editor {
        QUuid id;
        int value = 0;
    };

    void retire();

    const std::shared_ptr<MemAPIAnchor> m_anchor = std::make_shared<MemAPIAnchor>();

    // Under the lock
    std::map<unsigned, std::unique_ptr<TObserverProxy>> m_observers;
    std::map<EditorKey, Editor> m_editors;
    std::unique_ptr<MemAPITask> m_ownedTask;
    mutable int m_suspendCount = 0;
    mutable bool m_closingDown = false;

    // GUI thread
    std::unique_ptr<QObject> m_ownedQself;
    mutable std::unique_ptr<QTimer> m_blinkTimer;
    mutable bool m_blinkState = false;
    QPointer<QMdiArea> m_workspace;

    // Read without the lock
    std::atomic<QObject*> m_qself = nullptr;
    std::atomic<MemAPITask*> m_task = nullptr;
    std::atomic<TMIDIProxyInOut*> m_portProxy = nullptr;
    std::atomic<IPrefsQuery*> m_prefs = nullptr;
    std::atomic<IClientServices*> m_services = nullptr;
    std::atomic<unsigned char> m_deviceChannel = 0;
    std::atomic<unsigned> m_online = 1;
    mutable std::atomic<bool> m_ignoreIntermediateChanges = false;
};
