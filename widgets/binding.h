#pragma once

#include "memapi/mem_proxy.h"
#include "widgets/export.h"

class QPixmap;

/// Follows `Q_OBJECT` in a widget that derives from `TMemProxy`, and publishes the proxy's settings as
/// properties and slots of the widget. `TMemProxy` shows the rest of a bound class.
#define KV_BOUND_WIDGET                                                                                      \
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)                                 \
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)                                        \
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)                               \
public:                                                                                                      \
    QObject* qObject()                                                                                       \
    {                                                                                                        \
        return this;                                                                                         \
    }                                                                                                        \
    Q_SLOT void setNamedAddress(const QString& text) override                                                \
    {                                                                                                        \
        TMemProxy::setNamedAddress(text);                                                                    \
    }                                                                                                        \
    Q_SLOT void setUndoEnable(bool enabled) override                                                         \
    {                                                                                                        \
        TMemProxy::setUndoEnable(enabled);                                                                   \
    }                                                                                                        \
    Q_SLOT void setNumDefaultKind(int kind) override                                                         \
    {                                                                                                        \
        TMemProxy::setNumDefaultKind(kind);                                                                  \
    }                                                                                                        \
                                                                                                             \
private:

namespace widgets {

/// The operation for `evaluate` in a widget that knows no alternative default: it only reads the value again.
constexpr int withoutAlternativeReset(int operation)
{
    return operation == ProcessOperation::ResetToAlternative ? ProcessOperation::MemoryChanged : operation;
}

/// The proxy's part as the layers count it.
inline short layerAdjustedPart(const TMemProxy& proxy)
{
    return static_cast<short>(proxy.c + proxy.rangeStart());
}

// The rest needs a proxy that has a memory API.

/// Gives the control its parameter's range. A value that the range cuts is not written.
template <class BoundControl>
void adoptParameterRange(BoundControl& control)
{
    TMemProxy& proxy = control;
    const int maximum = proxy.memAPI()->MAPI_maxValue(proxy.a, proxy.b, proxy.c);
    const int minimum = proxy.memAPI()->MAPI_minValue(proxy.a, proxy.b, proxy.c);
    const TMemSilentHelper silent(proxy.silentCounter());
    control.setRange(minimum, maximum);
}

KVWIDGETS_EXPORT int valueInMemory(const TMemProxy& proxy);

/// The text that a table gives a value of the proxy's parameter. Some tables fill `picture` instead.
KVWIDGETS_EXPORT QString tableText(const TMemProxy& proxy, int tableId, int value, QPixmap* picture = nullptr,
                                   bool variant = false);

/// The value that a typed number stands for in a table. Saves the present one for undo, if the proxy wants
/// that.
KVWIDGETS_EXPORT int beginTypedChange(TMemProxy& proxy, int tableId, double number);

} // namespace widgets
