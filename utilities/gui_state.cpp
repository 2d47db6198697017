/*
 * Keeps track of the held modifier keys and of open popup and modal widgets, so that other threads
 * can ask about them. An event filter on the application watches events on their way to the
 * receivers and publishes the results in three atomics. The query functions at the end ask Qt
 * directly on the GUI thread and read the atomics on other threads.
 */
#include "utilities/gui_state.h"

#include "utilities/event_hand_over.h"
#include "utilities/threading.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

#include <atomic>

namespace NS_Utilities {
namespace {

// These outlive the application, so the keeper's destructor has to reset them.
std::atomic<int> lastModifiers = 0;
std::atomic<bool> popupOpen = false;
std::atomic<bool> modalOpen = false;

/// Follows the application's events and publishes what other threads may ask for.
class StateKeeper : public QObject {
public:
    // The application becomes the parent and so deletes the keeper.
    explicit StateKeeper(QObject* application)
        : QObject(application)
    {
        application->installEventFilter(this);
    }

    ~StateKeeper() override
    {
        lastModifiers = 0;
        popupOpen = false;
        modalOpen = false;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        acquireEvents();
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // QKeyEvent's own modifiers() already counts the modifier key that this very event
            // presses or releases; the one in QInputEvent does not, so the casts here and below
            // differ on purpose.
            lastModifiers = toModifierWord(static_cast<QKeyEvent*>(event)->modifiers());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            lastModifiers = toModifierWord(static_cast<QInputEvent*>(event)->modifiers());
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Destroy:
            // A window that the window manager minimises is still open.
            if (receiver->isWidgetType() && !event->spontaneous())
                follow(receiver, event->type() == QEvent::Show);
            break;
        default:
            break;
        }
        // False lets the event go on to its receiver.
        return false;
    }

private:
    // Qt's own lists change only after these events, so they cannot be asked here.
    void follow(const QObject* object, bool shown)
    {
        // Removal uses the pointer only as a key, so it also works for a widget that is inside its
        // destructor. Removing an object that was not inserted changes nothing.
        if (!shown) {
            m_popups.remove(object);
            m_modals.remove(object);
        } else if (const auto* widget = static_cast<const QWidget*>(object); widget->isWindow()) {
            if (widget->windowType() == Qt::Popup)
                m_popups.insert(object);
            if (widget->isModal())
                m_modals.insert(object);
        }
        popupOpen = !m_popups.isEmpty();
        modalOpen = !m_modals.isEmpty();
    }

    // Sets instead of counters, so that a repeated Show, or a Hide followed by Destroy, does not
    // count twice.
    QSet<const QObject*> m_popups;
    QSet<const QObject*> m_modals;
};

// Qt calls this for each new application, and on the loading thread for one that exists already.
void keepGuiState()
{
    // Runs the lambda at once when called on the application's thread and queues it to that thread
    // otherwise, because an event filter must live on the thread of the object it watches.
    QMetaObject::invokeMethod(QCoreApplication::instance(),
                              [] { new StateKeeper(QCoreApplication::instance()); });
}

Q_COREAPP_STARTUP_FUNCTION(keepGuiState)

} // namespace

// Shift with Alt gives 0x100 | 0x400 = 0x500. Other modifiers, such as Meta, are dropped.
int toModifierWord(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? kShiftModifier : 0)
           | (modifiers & Qt::ControlModifier ? kControlModifier : 0)
           | (modifiers & Qt::AltModifier ? kAltModifier : 0);
}

int modifierState()
{
    // Asks the window system instead of relying on past events, and refreshes the value for the
    // other threads on the way.
    if (mainThreadRunning())
        lastModifiers = toModifierWord(QGuiApplication::queryKeyboardModifiers());
    return lastModifiers;
}

bool cancelPopupWidgets()
{
    if (!mainThreadRunning())
        return !popupOpen;

    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // Asked again, because closing one popup can leave another one open beneath it, and a popup
    // may refuse to close.
    return !QApplication::activePopupWidget();
}

bool modalWidgetActive()
{
    return mainThreadRunning() ? QApplication::activeModalWidget() != nullptr : modalOpen.load();
}

} // namespace NS_Utilities
