#pragma once

#include "include/mem_api.h"
#include "memapi/export.h"

#include <QEvent>
#include <QObject>

/// Fans the changes of one address out to all proxies that are registered for it.
class KVMEMAPI_EXPORT TObserverProxy : public QObject {
    Q_OBJECT

public:
    /// Triggers the observer that receives it, with a pointer to `value` as the data.
    struct TriggerEvent : QEvent {
        static constexpr Type kType = User;

        explicit TriggerEvent(std::uint16_t value)
            : QEvent(kType)
            , value(value)
        {}

        std::uint16_t value;
    };

    /// [any thread] The observer lives on the GUI thread, whichever thread makes it.
    TObserverProxy();

    /// [any thread, under the memory API's lock] Calls every registered `process` before it returns.
    virtual void activate(const unsigned char* data);

    QObject* qObject() { return this; }

    bool event(QEvent* event) override;

signals:
    void trigger(const Q_UINT8* pMsg, int operation, Q_UINT32 extra);
};
