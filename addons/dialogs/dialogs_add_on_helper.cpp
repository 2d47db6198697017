#include "addons/dialogs/dialogs_add_on_helper.h"

#include <QPointer>
#include <QTimer>

DialogsAddOnHelper::DialogsAddOnHelper(QObject* parent, std::chrono::milliseconds delay,
                                       std::function<void()> action)
    : QObject(parent)
    , m_action(std::move(action))
{
    QTimer::singleShot(delay, this, &DialogsAddOnHelper::performAction);
}

void DialogsAddOnHelper::performAction()
{
    // The action may run a dialog, under which the editor can be closed.
    const QPointer alive(this);
    if (const auto action = std::exchange(m_action, nullptr))
        action();
    if (alive)
        deleteLater();
}
