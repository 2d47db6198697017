#pragma once

#include "console/description/synth_memory.h"
#include "memapi/std_mem_api.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"

class KestraIMemAPIQObject;
class QTranslator;
class RecallLogic;

/// The memory API of the Marlo. It is made, and released for the last time, on the GUI thread and without its
/// lock.
class KVCONSOLE_EXPORT KestraIMemAPI final : public ComObject<StdIMemAPI> {
public:
    /// The definition files lie below `folder`, by default the library's.
    static ComPtr<KestraIMemAPI> create(const QString& folder = {});

    /// Both live as long as this object.
    CSynthMemory& memory() const { return *m_memory; }
    KestraIMemAPIQObject& toolkitObject() const { return *m_toolkitObject; }

    /// The host's own settings; null without preferences or host.
    ComPtr<IHxPreferences> hostPreferences() const;

    /// Tells the observers of an address, and of the bits that it holds.
    void alertAddress(int a, int b, int c);

    /// Has the notification task look for changed addresses. Takes only a leaf lock.
    void wakeTask() const;

    /// Does nothing off the GUI thread; `KestraIMemAPIQObject::NotifyAll` goes there first.
    void notifyAllObservers();

    /// Binds the console's proxy to the ports on which the host has a console.
    void connectConsolePorts();

    /// Sets `Preference::PresetsPresent` from the voice map.
    void publishPresetsPresent();

    // Values

    int MAPI_getValue(short a, short b, short c, bool unused = false, HRESULT* err = nullptr) const override;
    int MAPI_minValue(short a, short b, short c, HRESULT* err = nullptr) const override;
    int MAPI_maxValue(short a, short b, short c, HRESULT* err = nullptr) const override;
    int MAPI_defaultValue(short a, short b, short c, bool alternative, HRESULT* err = nullptr) const override;
    HRESULT MAPI_setValue(short a, short b, short c, int value, int flags, int mode) override;
    int MAPI_writeFlags(HRESULT* err = nullptr) const override;
    int MAPI_reservedFlag(HRESULT* err = nullptr) const override;
    int MAPI_transmitFlag(HRESULT* err = nullptr) const override;
    bool MAPI_pasteAllowed(short, short, short, int) const override { return false; }
    MemAPITask* MAPI_task(HRESULT* err = nullptr) override;

    // Descriptions

    HRESULT MAPI_valueText(short c, int kind, QString* text, QPixmap* picture, int value, int unused, short a,
                           short b) override;
    HRESULT MAPI_getIndParamEditState(short a, short b, short c, bool& visible, bool& enabled) override;
    HRESULT MAPI_hasParamAttribute(short a, short b, short c, int mask) override;
    int MAPI_blockCount(HRESULT* err = nullptr) const override;
    unsigned MAPI_blockAttribute(short block, HRESULT* err = nullptr) const override;
    int MAPI_sampleRate(HRESULT* err = nullptr) const override;
    CSynthMemory::BlockElements MAPI_blockElements(int block) const;
    std::optional<Address> MAPI_blockElementAddress(int block, int element) const;
    int MAPI_byteAt(int position, ByteView bytes) const { return CSynthMemory::byteAt(position, bytes); }

    // Named addresses

    short MAPI_elementBase(short a, HRESULT* err = nullptr) const override;
    HRESULT MAPI_resolveNamedAddress(AddressElementList* list, const QString& text) override;
    HRESULT MAPI_resolveAddressText(AddressTextRecord* records) override;
    short MAPI_tableAddress(int size, short tableWord, HRESULT* err = nullptr) const;

    // Ports and MIDI

    unsigned MAPI_proxiesNeeded() const override { return kConsolePort + 1; }
    HRESULT MAPI_associate(TMIDIProxyInOut* proxy, IPrefsQuery* prefs, int index,
                           IClientServices* services) override;
    TMIDIProxyInOut* MAPI_ioProxy(int index) const override;
    HRESULT MAPI_setPortsFromPreferences() override;
    HRESULT MAPI_sendMIDI(ByteView message, int timeoutMs) override;
    HRESULT MAPI_readMIDI(ByteView message, bool addF0, bool fromConsole) override;
    HRESULT MAPI_readMIDIFromPort(int port, ByteView message, bool addF0, bool fromConsole) override;
    HRESULT MAPI_HxNotify(const tagHxMSG& message) override;
    HRESULT MAPI_uiEvent(UiEvent event) override;

    // Total recall

    HRESULT MAPI_totalRecall(void* data, bool upload, unsigned features, IHxClientProgressHandler* handler,
                             HRESULT* err = nullptr) override;
    HRESULT MAPI_recallFeatureSet(std::uint32_t* count, wchar_t** names, std::uint32_t* selected,
                                  bool* offline, std::uint32_t* last) override;
    void MAPI_cancelRecall() override;

    /// Fails a running recall, because its transfer is about to be stopped.
    void interruptRecall();

    // The host's project

    HRESULT MAPI_saveViaStream(QDataStream& stream) override;
    HRESULT MAPI_loadViaStream(QDataStream& stream) override;
    HRESULT MAPI_saveIStream(IStream* stream) override;
    HRESULT MAPI_loadIStream(IStream* stream) override;

    // Fixed answers

    HRESULT MAPI_setResponseHandler(TResponseHandler*) override { return S_OK; }
    HRESULT MAPI_reservedA() override { return E_FAIL; }
    HRESULT MAPI_reservedB() override { return E_FAIL; }
    HRESULT MAPI_reservedC() override { return S_OK; }
    HRESULT MAPI_reservedD() override { return S_OK; }
    HRESULT MAPI_reservedE() override { return E_FAIL; }
    HRESULT MAPI_reservedF() override { return S_OK; }
    HRESULT MAPI_reservedG() override { return S_FALSE; }
    int MAPI_reservedH(int, float, HRESULT* = nullptr) override { return 0; }
    HRESULT MAPI_reservedI(int*, short, short, int) override { return E_NOTIMPL; }
    HRESULT MAPI_reservedJ(int*, short, short, int) override { return E_NOTIMPL; }
    HRESULT MAPI_reservedK() override { return S_OK; }
    HRESULT MAPI_reservedL() override { return S_OK; }
    HRESULT MAPI_reservedM() override { return S_OK; }

private:
    explicit KestraIMemAPI(const QString& folder);
    ~KestraIMemAPI() override;

    void finalRelease() override;
    void bindAttachedConsole();
    void readConsoleMode();
    void receiveFromConsole(ByteView message);
    void setDeviceNumber(int number);

    /// The last step of construction, and the first of the tear-down, which runs without the lock.
    void createRecall();
    void destroyRecall();

    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<CSynthMemory> m_memory;
    KestraIMemAPIQObject* m_toolkitObject = nullptr; ///< The base owns it.
    std::unique_ptr<RecallLogic> m_recall;
    TMIDIProxyInOut* m_consoleProxy = nullptr; ///< [under the lock]
};
