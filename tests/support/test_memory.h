#pragma once

#include "memapi/std_mem_api.h"
#include "platform/com_object.h"
#include "platform/com_ptr.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <ostream>

namespace test {

struct Address {
    short a = 0;
    short b = 0;
    short c = 0;

    friend auto operator<=>(const Address&, const Address&) = default;
};

/// A memory API for tests, made with `makeCom<TestMemory>()` and released on the GUI thread. Every address
/// exists and starts as a default `Parameter`. Derive from it to override any operation: streams, fader laws,
/// texts, MIDI. Any thread may call.
class TestMemory : public ComObject<StdIMemAPI> {
public:
    static constexpr int kWriteFlags = -1;
    static constexpr int kTransmitFlag = 1;
    static constexpr short kLayers = 16;

    struct EditState {
        bool visible = true;
        bool enabled = true;
    };

    struct Parameter {
        int value = 0;
        int minimum = 0;
        int maximum = 127;
        int defaultValue = 0;
        std::optional<int> alternativeDefault{};          ///< Without one, asking gives a detail code.
        std::optional<EditState> editState = EditState{}; ///< Without one, asking fails.
        bool refusesWrites = false;
    };

    struct Write {
        Address address;
        int value = 0;
        int flags = kWriteFlags;
        int mode = kWriteMode;

        friend bool operator==(const Write&, const Write&) = default;
    };

    /// The toolkit-side object is a plain `QObject` unless one is given.
    explicit TestMemory(std::unique_ptr<QObject> toolkitObject = nullptr);

    // Named addresses. A text that is neither defined nor made here parses to one unknown element.

    /// The text of one address, which serves every layer.
    static QString nameOf(Address address);

    /// The text of an address whose part is the layer, for `kLayers` layers.
    static QString layeredNameOf(short a, short b);

    void defineName(const QString& text, AddressElementList elements);

    // Arranging; no observer is told

    void define(Address address, const Parameter& parameter);
    void store(Address address, int value);
    void setRange(Address address, int minimum, int maximum);
    void setDefaults(Address address, int plain, std::optional<int> alternative);
    void setEditState(Address address, std::optional<EditState> state);

    /// Allowed at first.
    void setPasteAllowed(bool allowed);

    /// Serves `MAPI_stringList`, and `MAPI_valueText` of that kind, which otherwise gives the number.
    void setStringList(int tableId, const QStringList& texts);

    // Changes that come from the instrument; they are not recorded as writes

    /// Stores the value and tells the observers on the calling thread.
    void change(Address address, int value);

    /// Stores the value and leaves the telling to the notification task.
    void changeThroughTask(Address address, int value);

    /// Whether the task told all such changes in time. No event is delivered meanwhile.
    [[nodiscard]] bool waitForTask() const;

    // Inspecting

    int value(Address address) const;

    /// Every `MAPI_setValue`, also one of the value already stored.
    std::vector<Write> writes() const;
    void clearWrites();

    /// How often `MAPI_getValue` was asked for the address.
    int reads(Address address) const;

    std::vector<Bytes> sentMidi() const;
    TResponseHandler* responseHandler() const;

    // IMemAPI

    int MAPI_getValue(short a, short b, short c, bool unused = false, HRESULT* err = nullptr) const override;
    int MAPI_minValue(short a, short b, short c, HRESULT* err = nullptr) const override;
    int MAPI_maxValue(short a, short b, short c, HRESULT* err = nullptr) const override;
    int MAPI_defaultValue(short a, short b, short c, bool alternative, HRESULT* err = nullptr) const override;

    /// Like the instrument's memory API it tells the observers itself, unless the value is the stored one.
    HRESULT MAPI_setValue(short a, short b, short c, int value, int flags, int mode) override;

    int MAPI_writeFlags(HRESULT* err = nullptr) const override { return answer(kWriteFlags, err); }
    int MAPI_reservedFlag(HRESULT* err = nullptr) const override { return answer(0, err); }
    int MAPI_transmitFlag(HRESULT* err = nullptr) const override { return answer(kTransmitFlag, err); }
    bool MAPI_pasteAllowed(short, short, short, int) const override { return m_pasteAllowed; }

    HRESULT MAPI_valueText(short c, int kind, QString* text, QPixmap* picture, int value, int unused, short a,
                           short b) override;
    HRESULT MAPI_getIndParamEditState(short a, short b, short c, bool& visible, bool& enabled) override;
    HRESULT MAPI_stringList(int tableId, QStringList* list) const override;
    HRESULT MAPI_hasParamAttribute(short, short, short, int) override { return E_FAIL; }
    int MAPI_blockCount(HRESULT* err = nullptr) const override { return answer(0, err); }
    unsigned MAPI_blockAttribute(short, HRESULT* err = nullptr) const override { return answer(0U, err); }
    int MAPI_sampleRate(HRESULT* err = nullptr) const override { return answer(kSampleRate, err); }

    short MAPI_elementBase(short, HRESULT* err = nullptr) const override { return answer(kLayers, err); }
    HRESULT MAPI_resolveNamedAddress(AddressElementList* list, const QString& text) override;
    HRESULT MAPI_resolveAddressText(AddressTextRecord*) override { return S_OK; }

    MemAPITask* MAPI_task(HRESULT* err = nullptr) override;
    HRESULT MAPI_sendMIDI(ByteView message, int timeoutMs) override;
    HRESULT MAPI_readMIDI(ByteView, bool, bool) override { return S_OK; }
    HRESULT MAPI_setResponseHandler(TResponseHandler* handler) override;

    int MAPI_reservedH(int, float, HRESULT* err = nullptr) override { return answer(0, err); }
    HRESULT MAPI_reservedI(int*, short, short, int) override { return E_NOTIMPL; }
    HRESULT MAPI_reservedJ(int*, short, short, int) override { return E_NOTIMPL; }
    HRESULT MAPI_reservedA() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedB() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedC() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedD() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedE() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedF() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedG() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedK() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedL() override { return E_NOTIMPL; }
    HRESULT MAPI_reservedM() override { return E_NOTIMPL; }

protected:
    ~TestMemory() override;
    void finalRelease() override;

private:
    class Task;

    static constexpr int kSampleRate = 48000;

    template <class T>
    static T answer(T value, HRESULT* err)
    {
        setOptional(err, S_OK);
        return value;
    }

    Parameter parameter(Address address) const;
    void tell(Address address);
    bool tellNextChange();

    std::atomic<bool> m_pasteAllowed = true;

    // Under the lock
    std::map<Address, Parameter> m_parameters;
    std::map<QString, AddressElementList> m_names;
    std::map<int, QStringList> m_stringLists;
    std::deque<Address> m_untold;
    std::vector<Write> m_writes;
    mutable std::map<Address, int> m_reads;
    std::vector<Bytes> m_sentMidi;
    TResponseHandler* m_responseHandler = nullptr;
};

std::ostream& operator<<(std::ostream& out, const Address& address);
std::ostream& operator<<(std::ostream& out, const TestMemory::Write& write);

} // namespace test
