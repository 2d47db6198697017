/*
 * Counts the open scopes of the GUI thread and holds a call back until they have ended. The count
 * is a plain integer, so only that thread may touch it.
 */
#include "host/nested_work.h"

#include "utilities/gui_state.h"
#include "utilities/modal_dialog_observer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {

constexpr std::chrono::milliseconds kRetryInterval{5};

int openScopes = 0;

} // namespace

NestedWork::NestedWork()
{
    ++openScopes;
}

NestedWork::~NestedWork()
{
    --openScopes;
}

void NestedWork::afterUnwinding(TModalDialogObserver& dialogs, std::function<void()> call)
{
    // A rejected dialog stops being modal before its event loop has returned.
    const bool nested = openScopes > 0 || QThread::currentThread()->loopLevel() > 1;
    // Stands first in the condition so that popups are cancelled on every attempt, even a nested
    // one.
    if (NS_Utilities::cancelPopupWidgets() && !dialogs.moreProcessingNeeded() && !nested) {
        call();
        return;
    }
    dialogs.cancelAllDialogs();
    QTimer::singleShot(kRetryInterval, qApp,
                       [&dialogs, call = std::move(call)] { afterUnwinding(dialogs, call); });
}

void NestedWork::processPendingEvents()
{
    // Keeps a call that waits in `afterUnwinding` from running among these events.
    const NestedWork scope;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
