/*
 * Forwards the question about an open modal widget to the shared GUI state, and closes the topmost
 * one through a zero timer.
 */
#include "utilities/modal_dialog_observer.h"

#include "utilities/gui_state.h"
#include "utilities/threading.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

TModalDialogObserver::TModalDialogObserver(QObject* parent)
    : QObject(parent)
{}

bool TModalDialogObserver::moreProcessingNeeded() const
{
    return NS_Utilities::modalWidgetActive();
}

void TModalDialogObserver::cancelAllDialogs()
{
    if (!NS_Utilities::mainThreadRunning())
        return;

    QWidget* modal = QApplication::activeModalWidget();
    // The widget is also the timer's context, so nothing is called if it is destroyed before the
    // timer fires.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        QTimer::singleShot(0, dialog, &QDialog::reject);
    else if (modal)
        QTimer::singleShot(0, modal, &QWidget::close);
}
