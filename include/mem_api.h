#pragma once

#include "include/named_address.h"
#include "include/ui_event.h"
#include "platform/bytes.h"
#include "platform/unknown.h"

#include <QtCore/qcontainerfwd.h>

class CSimpleNotifier;
class IClientServices;
class IHxClientProgressHandler;
class IPrefsQuery;
class IStream;
class MemAPITask;
class QBuffer;
class QDataStream;
class QMdiArea;
class QObject;
class QPixmap;
class QString;
class QTimer;
class QUuid;
class QWidget;
class TMemProxy;
class TMemProxyBasic;
class TMIDIProxyInOut;
class TObserverProxy;
class TResponseHandler;
struct tagHxMSG;

// Connections by signature match by spelling, so every `process` slot is declared with these two names.
using Q_UINT8 = std::uint8_t;
using Q_UINT32 = std::uint32_t;

/// The memory API: the one way to read, write and observe the instrument's parameters.
///
/// A parameter is (a, b, c): block, offset and part, which are the high, low and middle byte of its
/// system-exclusive address; -1 is not set. Questions answer `S_OK` for yes and `E_FAIL` for no. `err`
/// receives a detail code unless it is null. Any thread may call, except where an operation says otherwise.
/// No pointer changes its owner unless that is said.
class KV_INTERFACE IMemAPI : public IUnknown {
public:
    static constexpr IID kId = makeGuid(0xB2C5E299, 0xC197, 0x4DA1, 0x85E8, 0xD35DB04632AF);

    struct TSingleBaseAddress {
        short a = -1;
        short c = -1;
    };

    struct TSingleAddress : TSingleBaseAddress {
        short b = -1;
    };

    /// The indexes of the port proxies.
    static constexpr int kInstrumentPort = 0;
    static constexpr int kConsolePort = 1;

    /// The `mode` of an ordinary `MAPI_setValue`.
    static constexpr int kWriteMode = 1;

    // Values

    virtual int MAPI_getValue(short a, short b, short c, bool unused = false,
                              HRESULT* err = nullptr) const = 0;
    virtual int MAPI_minValue(short a, short b, short c, HRESULT* err = nullptr) const = 0;
    virtual int MAPI_maxValue(short a, short b, short c, HRESULT* err = nullptr) const = 0;
    virtual int MAPI_defaultValue(short a, short b, short c, bool alternative,
                                  HRESULT* err = nullptr) const = 0;

    /// Writers pass `MAPI_writeFlags` and `kWriteMode`. Observers may be told before this returns.
    virtual HRESULT MAPI_setValue(short a, short b, short c, int value, int flags, int mode) = 0;

    virtual int MAPI_writeFlags(HRESULT* err = nullptr) const = 0;
    virtual int MAPI_reservedFlag(HRESULT* err = nullptr) const = 0;

    /// The flag that marks a write to be sent to the instrument.
    virtual int MAPI_transmitFlag(HRESULT* err = nullptr) const = 0;

    /// Whether a value copied from offset `copiedB` may be pasted onto (a, b).
    virtual bool MAPI_pasteAllowed(short a, short b, short copiedB, int unused) const = 0;

    // Descriptions

    /// The text of `value`, or of a list entry. `kind` is a `TextKind`, or any other table id for the value's
    /// own text. `picture` may be null.
    virtual HRESULT MAPI_valueText(short c, int kind, QString* text, QPixmap* picture, int value, int unused,
                                   short a, short b) = 0;

    /// How a control of the parameter is shown. Only `S_OK` makes the outputs valid.
    virtual HRESULT MAPI_getIndParamEditState(short a, short b, short c, bool& visible, bool& enabled) = 0;

    /// Whether the parameter has any attribute bit of `mask`.
    virtual HRESULT MAPI_hasParamAttribute(short a, short b, short c, int mask) = 0;

    virtual HRESULT MAPI_stringList(int tableId, QStringList* list) const = 0;
    virtual HRESULT MAPI_translateErrorCode(HRESULT code, QString* text) = 0;
    virtual int MAPI_blockCount(HRESULT* err = nullptr) const = 0;
    virtual unsigned MAPI_blockAttribute(short block, HRESULT* err = nullptr) const = 0;
    virtual int MAPI_sampleRate(HRESULT* err = nullptr) const = 0;

    /// The value that a typed number stands for in a table.
    virtual int MAPI_reservedH(int tableId, float number, HRESULT* err = nullptr) = 0;

    /// Fader laws: from the handle's position to a value, and back. `inOut` brings the fader's span in
    /// pixels and takes the result, which counts only with `S_OK`.
    virtual HRESULT MAPI_reservedI(int* inOut, short a, short b, int position) = 0;
    virtual HRESULT MAPI_reservedJ(int* inOut, short a, short b, int value) = 0;

    // Named addresses and layers

    /// The number of layers that a named address of the block serves.
    virtual short MAPI_elementBase(short a, HRESULT* err = nullptr) const = 0;

    virtual HRESULT MAPI_resolveNamedAddress(AddressElementList* list, const QString& text) = 0;

    /// Resolves the first record of the list, and answers `E_FAIL` when it has done so.
    virtual HRESULT MAPI_resolveAddressText(AddressTextRecord* records) = 0;

    /// [GUI thread] Binds the proxy to the element of its named address that serves the layer.
    virtual HRESULT MAPI_applyLayerToProxy(TMemProxy* proxy, int layer) = 0;

    /// [GUI thread] Binds every proxy of the tree and lets it read its value. Nothing is written.
    virtual HRESULT MAPI_applyLayer(QObject* root, int layer) = 0;

    virtual HRESULT MAPI_forceRecursiveUpdate(QWidget* root) = 0;

    // Observers

    /// Has the proxy's `process` slot called at each change under `key`. A key without an observer takes over
    /// `given`, or gets a new one when that is null.
    virtual HRESULT MAPI_registerObserver(TMemProxyBasic* proxy, unsigned key, TObserverProxy* given) = 0;
    virtual HRESULT MAPI_unregisterObserver(TMemProxyBasic* proxy, unsigned key) = 0;
    virtual TObserverProxy* MAPI_findObserver(unsigned key, HRESULT* err = nullptr) const = 0;

    /// Calls nest. Changes during a suspension are not told afterwards.
    virtual HRESULT MAPI_suspendNotifications(bool suspend) const = 0;
    virtual HRESULT MAPI_suspended() const = 0;
    virtual HRESULT MAPI_blocked() const = 0;

    /// The notification task, started by the first call.
    virtual MemAPITask* MAPI_task(HRESULT* err = nullptr) = 0;

    /// [GUI thread] Runs after every posted observer event.
    virtual HRESULT MAPI_serviceFrequentTasks() = 0;

    // Lock and state

    /// Takes or gives back the recursive lock; prefer `MemAPILock`.
    virtual HRESULT MAPI_lock(bool lock) const = 0;
    virtual HRESULT MAPI_tryLock() const = 0;

    /// Whether the editor is closing down. `set` begins that, for good.
    virtual HRESULT MAPI_closingDown(bool set) const = 0;

    virtual HRESULT MAPI_ignoreIntermediateChanges() const = 0;
    virtual HRESULT MAPI_setIgnoreIntermediateChanges(bool ignore) const = 0;

    /// Bit 0 is set while online.
    virtual unsigned MAPI_online() const = 0;
    virtual HRESULT MAPI_setOnline(unsigned flags) = 0;

    // The toolkit-side object

    /// `dynamic_cast` finds `IKestraVoiceData` and `NS_Utilities::TDocuSaveLoad` in it.
    virtual QObject* MAPI_qself() const = 0;

    /// Makes or breaks a direct connection with the toolkit-side object. Signatures carry the prefixes of
    /// `SIGNAL` and `SLOT`.
    virtual HRESULT MAPI_signalSlot(const char* signal, QObject* receiver, const char* member,
                                    bool connect) const = 0;
    virtual HRESULT MAPI_slotSignal(const char* member, QObject* sender, const char* signal,
                                    bool connect) const = 0;

    /// [GUI thread] The one timer by which all controls blink in step. `phase` may be null.
    virtual QTimer* MAPI_blinkingTimer(bool* phase, HRESULT* err = nullptr) const = 0;

    // The component's objects

    /// How many port proxies the component must create and associate.
    virtual unsigned MAPI_proxiesNeeded() const = 0;

    /// Attaches the port proxy of an index; a null proxy detaches it.
    virtual HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                                   IClientServices* services) = 0;

    /// The proxy stays valid only while the lock is held.
    virtual TMIDIProxyInOut* MAPI_ioProxy(int index) const = 0;

    virtual IClientServices* MAPI_cs() const = 0;
    virtual IPrefsQuery* MAPI_prefs() const = 0;

    /// [GUI thread]
    virtual HRESULT MAPI_setWorkspace(QMdiArea* workspace) = 0;
    virtual QMdiArea* MAPI_workspace(HRESULT* err = nullptr) const = 0;

    virtual HRESULT MAPI_HxNotify(const tagHxMSG& message) = 0;
    virtual HRESULT MAPI_uiEvent(UiEvent event) = 0;

    // MIDI

    /// Binds the ports that the preferences name, or else the user's settings.
    virtual HRESULT MAPI_setPortsFromPreferences() = 0;

    virtual HRESULT MAPI_sendMIDI(ByteView message, int timeoutMs) = 0;

    /// Takes one whole message. With `addF0` it lacks its leading F0.
    virtual HRESULT MAPI_readMIDI(ByteView message, bool addF0, bool fromConsole) = 0;
    virtual HRESULT MAPI_readMIDIFromPort(int port, ByteView message, bool addF0, bool fromConsole) = 0;

    /// Null removes the handler.
    virtual HRESULT MAPI_setResponseHandler(TResponseHandler* handler) = 0;

    // Total recall

    /// Off the GUI thread this returns when the recall has ended. `handler` may be null.
    virtual HRESULT MAPI_totalRecall(void* data, bool upload, unsigned features,
                                     IHxClientProgressHandler* handler, HRESULT* err = nullptr) = 0;

    /// See `IHxServices::GetRecallFeatureSet`.
    virtual HRESULT MAPI_recallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected,
                                          bool* offline, std::uint32_t* last) = 0;
    virtual void MAPI_cancelRecall() = 0;

    // The editor's state in the host's project [GUI thread]

    virtual HRESULT MAPI_saveViaStream(QDataStream& stream) = 0;
    virtual HRESULT MAPI_loadViaStream(QDataStream& stream) = 0;

    /// `E_NOTIMPL` leaves the framing to the component, which then uses the two operations above.
    virtual HRESULT MAPI_saveIStream(IStream* stream) = 0;
    virtual HRESULT MAPI_loadIStream(IStream* stream) = 0;

    // Which editor window serves an address

    virtual HRESULT MAPI_associateEditor(short a, short b, short c, int kind, const QUuid& editor,
                                         int value) = 0;
    virtual HRESULT MAPI_getAssociatedEditor(short a, short b, short c, int kind, QUuid& editor,
                                             int& value) = 0;

    // Services that a device may lack; it then answers `E_NOTIMPL`

    virtual HRESULT MAPI_registerWindowControl(const char* name, const QUuid& window, int value) = 0;
    virtual HRESULT MAPI_sendWindowControl(const char* name, unsigned short value) = 0;
    virtual HRESULT MAPI_performUndoRedo(bool redo) = 0;
    virtual HRESULT MAPI_save4undo(TMemProxy* proxy) = 0;
    virtual HRESULT MAPI_pushUndoObject(QBuffer* object) = 0;
    virtual HRESULT MAPI_flushUndoBuffers() = 0;
    virtual int MAPI_getKarvoFromInpatch(short a, short b, short c, bool* flag, TSingleBaseAddress* address,
                                         HRESULT* err = nullptr) = 0;
    virtual HRESULT MAPI_setKarvoFromInpatch(short a, short b, short c, int value) = 0;
    virtual HRESULT MAPI_reqMeterData(bool on, TMemProxyBasic* proxy, short a, short b, short c) const = 0;
    virtual const unsigned short* MAPI_meterTable(int table, int& size, HRESULT* err = nullptr) const = 0;
    virtual HRESULT MAPI_reqTimeCodeCounter(bool on, TMemProxyBasic* proxy) const = 0;
    virtual CSimpleNotifier* MAPI_fsNotifier(HRESULT* err = nullptr) const = 0;

    // Reserved; each implementation gives fixed answers

    virtual HRESULT MAPI_reservedA() = 0;
    virtual HRESULT MAPI_reservedB() = 0;
    virtual HRESULT MAPI_reservedC() = 0;
    virtual HRESULT MAPI_reservedD() = 0;
    virtual HRESULT MAPI_reservedE() = 0;
    virtual HRESULT MAPI_reservedF() = 0;
    virtual HRESULT MAPI_reservedG() = 0;
    virtual HRESULT MAPI_reservedK() = 0;
    virtual HRESULT MAPI_reservedL() = 0;
    virtual HRESULT MAPI_reservedM() = 0;

protected:
    ~IMemAPI() override = default;

    /// The concrete class calls the first right after construction and the second during its final release.
    virtual HRESULT initialize() = 0;
    virtual HRESULT terminate() = 0;
};

/// The key under which the observers of a complete address are registered.
constexpr unsigned observerKey(int a, int b, int c)
{
    constexpr int kBitsPerField = 11;
    return (static_cast<unsigned>(a) << kBitsPerField | static_cast<unsigned>(b)) << kBitsPerField
           | static_cast<unsigned>(c);
}

/// The kinds of `MAPI_valueText`.
namespace TextKind {
inline constexpr int Value = 0;
inline constexpr int ParameterLabel = 1;
inline constexpr int NumberedVoice = 2; ///< Voice `value` of the bank that part `c` selects.
inline constexpr int BulkRequestName = 3;
inline constexpr int UserBankName = 4;
inline constexpr int ShortBankName = 5;       ///< Of the bank that part `c` selects.
inline constexpr int VoiceName = 6;           ///< Voice `value` of the bank that part `c` selects.
inline constexpr int NumberedVoiceOfBank = 7; ///< Voice `value` of the bank with LSB `a` and MSB `b`.
} // namespace TextKind
