/*
 * Turns each form of call into one closure that needs no further arguments. The public
 * constructors bind target, function and values, then delegate to the private one, which stores
 * the closure beside the event type; process() later runs it. Object pointers are held so that a
 * destroyed object reads as null.
 */
#include "appserver/marshall_event.h"

#include "utilities/event_hand_over.h"

#include <QObject>
#include <QPointer>

namespace {

// Holds the target in one of two ways. A null target fails the cast and lands in the guarded
// pointer, so get() still gives null. The cast inspects the object, which must therefore be alive
// when the event is made.
class Target {
public:
    explicit Target(QObject* object)
    {
        if (dynamic_cast<IWithoutProtection*>(object))
            m_plain = object;
        else
            m_guarded = object;
    }

    QObject* get() const { return m_plain ? m_plain : m_guarded.data(); }

private:
    QPointer<QObject> m_guarded;
    QObject* m_plain = nullptr;
};

template <class Function, class... Arguments>
std::function<void()> bindCall(QObject* target, Function function, Arguments... arguments)
{
    return [target = Target(target), function, arguments...] { function(target.get(), arguments...); };
}

} // namespace

TMarshallEvent::TMarshallEvent(Form form, std::function<void()> call)
    : QEvent(static_cast<Type>(form))
    , m_call(std::move(call))
{
    publishEvents();
}

TMarshallEvent::TMarshallEvent(std::function<void()> call)
    : TMarshallEvent(Plain, std::move(call))
{}

TMarshallEvent::TMarshallEvent(QObject* target, void (*function)(QObject*))
    : TMarshallEvent(Plain, bindCall(target, function))
{}

TMarshallEvent::TMarshallEvent(QObject* target, void (*function)(QObject*, int), int value)
    : TMarshallEvent(WithInt, bindCall(target, function, value))
{}

TMarshallEvent::TMarshallEvent(QObject* target, void (*function)(QObject*, unsigned), unsigned value)
    : TMarshallEvent(WithUnsigned, bindCall(target, function, value))
{}

// The QPointer turns back into a plain pointer only when the call runs, so an object destroyed
// before then arrives as null.
TMarshallEvent::TMarshallEvent(QObject* target, void (*function)(QObject*, QObject*), QObject* other)
    : TMarshallEvent(WithObject, bindCall(target, function, QPointer<QObject>(other)))
{}

TMarshallEvent::TMarshallEvent(QObject* target, void (*function)(QObject*, int, int, int), int first,
                               int second, int third)
    : TMarshallEvent(WithThreeInts, bindCall(target, function, first, second, third))
{}

// The lambda is mutable because the function receives a pointer through which it may change the
// kept copy.
TMarshallEvent::TMarshallEvent(QObject* target, void (*function)(QObject*, QString*), const QString& text)
    : TMarshallEvent(WithText, [target = Target(target), function, kept = text]() mutable {
        function(target.get(), &kept);
    })
{}

bool TMarshallEvent::isMarshalled(const QEvent& event)
{
    // Relies on the forms being numbered without gaps: 1256 to 1261 pass, 1262 does not. A new
    // form belongs between Plain and WithText.
    const int type = event.type();
    return type >= Plain && type <= WithText;
}
