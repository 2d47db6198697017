#pragma once

#include "memapi/mem_proxy_basic.h"
#include "memapi/mem_silent_helper.h"
#include "memapi/process_operation.h"

#include <QString>

class QMouseEvent;

/// The mix-in of every object that is bound to one parameter. Used on the GUI thread, except `process`.
///
/// A bound class declares `process` as a slot and calls `detachFromMemAPI` first thing in its destructor:
///
///     void Lamp::process(const Q_UINT8* rawData, int operation, Q_UINT32)
///     {
///         if (!beginProcess())
///             return;
///         const auto [value, effect] = evaluate(rawData, operation);
///         const TMemSilentHelper silent(silentCounter(), effect);
///         setValue(value); // Writes to memory unless `isSilent`.
///     }
class KVMEMAPI_EXPORT TMemProxy : public TMemProxyBasic, public IMemAPI::TSingleAddress {
public:
    /// The proxy that serves a mouse event on this object.
    virtual TMemProxy* realMemoryProxy(QMouseEvent* event);

    // Binding

    /// Registers with the memory API, if there is one and the address is complete.
    virtual void connectMemAPI() = 0;
    virtual void disconnectMemAPI();

    /// Called once the address for a layer is chosen. Connects and shows the object, or hides a widget whose
    /// named address does not serve the layer.
    virtual void applyConnection(int layer);

    /// True keeps `applyConnection` from showing and hiding; the proxy still connects.
    virtual bool disableAutoHide() const { return false; }

    virtual const QString& namedAddress() const { return m_namedAddress; }

    /// A new text disconnects; the next layer binds it.
    virtual void setNamedAddress(const QString& text);

    /// Disconnects and stores the address; a `part` of -1 keeps the present one. The caller connects.
    void setMemAPIaddress(short block, short offset, short part);

    /// Whether the address is complete. Says nothing of the memory API.
    bool memAPIReady() const { return a >= 0 && b >= 0 && c >= 0; }

    /// The memory API, or null without one or with an incomplete address.
    IMemAPI* readyMemAPI() const { return memAPIReady() ? memAPI() : nullptr; }

    /// The layers that the chosen element of the named address serves.
    short rangeStart() const { return m_rangeStart; }
    short rangeCount() const { return m_rangeCount; }

    /// For the layer binding.
    AddressElementList& parsedList() { return m_parsedList; }
    void setCurrentAddress(const AddressElement& element);

    /// While the counter is above 0 the object must not write what it shows.
    std::uint8_t& silentCounter() { return m_silentCounter; }
    bool isSilent() const { return m_silentCounter != 0; }

    // The value; the first four go through `process`

    virtual void copyParameters(QDataStream& stream, unsigned extra);
    virtual void pasteParameters(const QDataStream& stream, unsigned extra);
    virtual void reset2defaults(unsigned extra);
    virtual void reset2AltDefaults(unsigned extra);

    /// False, with the outputs untouched, without a memory API or a complete address.
    virtual bool getInformation(double& value, double& minimum, double& maximum, bool& valid);

    /// Writes the value, truncated toward zero. True whatever the write answers.
    virtual bool setInformation(const double& value);

    /// Enables and shows the widget as the parameter's edit state says, if the memory API knows it.
    void setWidgetShowState(QWidget* widget);

    // Stored for the widgets

    virtual bool isUndoEnable() const { return m_undoEnabled; }
    virtual void setUndoEnable(bool enabled) { m_undoEnabled = enabled; }
    virtual int numDefaultKind() const { return m_defaultKind; }
    virtual void setNumDefaultKind(int kind) { m_defaultKind = kind; }
    virtual bool disabledUI() const { return m_disabledUI; }
    virtual void setDisabledUI(bool disabled) { m_disabledUI = disabled; }

protected:
    /// What an operation leaves the object to show.
    struct Outcome {
        int value;
        /// The operation, or `MemoryChanged` when `value` is the one in memory and must not be written.
        int effect;
    };

    TMemProxy() = default;

    /// Disconnects under the memory API's lock and forgets the memory API, which may be gone already. Until
    /// this has run another thread may call `process`, so every bound class begins its destructor with it.
    void detachFromMemAPI();

    /// The usual body of `connectMemAPI`: registers silently under the key of the address. False, with
    /// nothing done, without a memory API or a complete address.
    bool registerWithMemAPI();

    /// [any thread] Whether `process` may go on: the proxy is ready and this is the GUI thread. On another
    /// thread it posts the re-read.
    [[nodiscard]] bool beginProcess();

    /// [after `beginProcess`] Reads the value, the default or the pasted record, or writes the copied record.
    Outcome evaluate(const Q_UINT8* rawData, int operation);

    /// Writes as a user's change does, whatever the silent counter. `E_FAIL` unless the proxy is ready.
    HRESULT writeToMemory(int value);

private:
    short m_rangeStart = 0;
    short m_rangeCount = 0;
    AddressElementList m_parsedList;
    QString m_namedAddress;
    bool m_disabledUI = false;
    bool m_undoEnabled = true;
    std::uint8_t m_silentCounter = 0;
    int m_defaultKind = 1;
};
