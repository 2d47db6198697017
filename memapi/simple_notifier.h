#pragma once

#include "memapi/mem_proxy.h"

#include <QObject>

/// An invisible proxy that turns the changes of one parameter into a signal, and writes a value that it is
/// given. It signals on the GUI thread only; for a change in memory, under the memory API's lock.
class KVMEMAPI_EXPORT CSimpleNotifier : public QObject, public TMemProxy {
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(bool alwaysUpdate READ alwaysUpdate WRITE setAlwaysUpdate)

public:
    /// The value until one is read or set, so that the first always counts as a change.
    static constexpr int kNoValue = static_cast<int>(0xDEADBEEF);

    explicit CSimpleNotifier(QObject* parent = nullptr, const char* name = nullptr);
    ~CSimpleNotifier() override;

    /// [GUI thread] Connects `existing`, or else a new child of `receiver`, to the receiver's `member`, gives
    /// it the address and applies the layer unless that is negative. The member then gets the first value
    /// before this returns.
    ///
    /// `member` is spelt as `SLOT` or `SIGNAL` spell it. It gets `valueChangedObj` when it names this class
    /// and `valueChanged` otherwise. A null receiver stands for the notifier's parent. With neither, the
    /// first form returns the notifier untouched, while the second still binds it.
    static CSimpleNotifier* Create(IMemAPI& api, QObject* receiver, const QString& namedAddress, int layer,
                                   const char* member, CSimpleNotifier* existing = nullptr,
                                   void* reference = nullptr);
    static CSimpleNotifier* Create(IMemAPI& api, QObject* receiver, const IMemAPI::TSingleAddress* address,
                                   int layer, const char* member, CSimpleNotifier* existing = nullptr,
                                   void* reference = nullptr);

    /// Reads the memory when it can. What it reads becomes the notifier's value without a signal, so the
    /// notification of that change may stay silent.
    virtual int getValue() const;

    /// Emits both signals with the present value.
    virtual void triggerValueChanged();

    virtual int clipWithinRange(int value) const { return value; }

    /// Whether the parameter's edit state differs from the one last seen. False while the notifier is silent.
    bool visibilityChanged();

    /// For the receiver's own use.
    void* refCon() const { return m_reference; }
    void setRefCon(void* reference) { m_reference = reference; }

    /// Whether an unchanged value is signalled too.
    bool alwaysUpdate() const { return m_alwaysUpdate; }

    QObject* qObject() { return this; }

    /// Does not read; the refresh after a layer does.
    void connectMemAPI() override;
    void applyConnection(int layer) override;

public slots:
    /// A reset to the alternative default takes the value in memory.
    void process(const Q_UINT8* rawData, int operation, Q_UINT32 extra) override;

    void setNamedAddress(const QString& addr) override { TMemProxy::setNamedAddress(addr); }
    void setUndoEnable(bool enabled) override { TMemProxy::setUndoEnable(enabled); }
    void setNumDefaultKind(int kind) override { TMemProxy::setNumDefaultKind(kind); }
    void setAlwaysUpdate(bool always) { m_alwaysUpdate = always; }

    /// Writes and signals a new value. Does nothing off the GUI thread, and does not write while this
    /// notifier is telling of a change in memory.
    virtual void setValue(int value);

signals:
    void valueChanged(int value);
    void valueChangedObj(int value, CSimpleNotifier* self);

protected:
    /// While this is false the notifier neither reads nor writes.
    virtual bool inActiveMode() const { return true; }

    /// The last value read or set.
    int storedValue() const { return m_value; }

private:
    struct EditState {
        bool visible = true;
        bool enabled = true;

        friend bool operator==(const EditState&, const EditState&) = default;
    };

    bool connectReceiver(QObject* receiver, const char* member, void* reference);
    IMemAPI* activeMemAPI() const;
    void setValueSilently(int value);

    EditState m_editState;
    mutable int m_value = kNoValue;
    void* m_reference = nullptr;
    bool m_alwaysUpdate = false;
};
