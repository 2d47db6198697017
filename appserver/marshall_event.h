#pragma once

#include "appserver/export.h"
#include "platform/interface.h"

#include <QEvent>

#include <functional>

class QObject;
class QString;

/// Marks a target of marshalled calls that outlives every call posted to it, and so needs no guard.
class KV_INTERFACE IWithoutProtection {
protected:
    virtual ~IWithoutProtection() = default;
};

/// A call to be run on the GUI thread. Any thread posts it to `CAppServer::MS`.
///
/// The function runs even when its target or second object has been destroyed meanwhile; it then gets null.
class KVAPPSERVER_EXPORT TMarshallEvent : public QEvent {
public:
    /// The event types, one for each form of call.
    enum Form { Plain = 1256, WithInt, WithUnsigned, WithObject, WithThreeInts, WithText };

    explicit TMarshallEvent(std::function<void()> call);
    TMarshallEvent(QObject* target, void (*function)(QObject*));
    TMarshallEvent(QObject* target, void (*function)(QObject*, int), int value);
    TMarshallEvent(QObject* target, void (*function)(QObject*, unsigned), unsigned value);
    TMarshallEvent(QObject* target, void (*function)(QObject*, QObject*), QObject* other);
    TMarshallEvent(QObject* target, void (*function)(QObject*, int, int, int), int first, int second,
                   int third);

    /// The event keeps the text; the function only borrows it.
    TMarshallEvent(QObject* target, void (*function)(QObject*, QString*), const QString& text);

    static bool isMarshalled(const QEvent& event);

    /// [GUI thread]
    void process() { m_call(); }

private:
    TMarshallEvent(Form form, std::function<void()> call);

    std::function<void()> m_call;
};
