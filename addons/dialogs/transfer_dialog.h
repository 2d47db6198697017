#pragma once

#include "addons/dialogs/dialog_timeouts.h"
#include "addons/dialogs/modal_dialog.h"

#include <QProgressBar>
#include <QTimer>

#include <atomic>
#include <functional>

/// What the receive and transmit dialogs share: the progress bar, the watch for silence, and the hand-over of
/// the memory service's reports to the GUI thread.
class TransferDialog : public ModalDialog {
    Q_OBJECT

public:
    ~TransferDialog() override;

public slots:
    /// [any thread] Never waits. While one value is on its way, further ones short of the end are dropped.
    void setProgress(int percent);

    /// [any thread] 0 is no error.
    void getBulkRcvError(int code);

    void timeout();

protected:
    /// Names the time for which the instrument may stay silent after a progress.
    using Patience = DialogTimeouts::Duration DialogTimeouts::*;

    /// The form has a fixed size.
    TransferDialog(QWidget* parent, const char* name, const QSize& size);

    /// Every form makes this call once.
    void makeBar(const char* name, QWidget* parent, const QRect& place);
    QProgressBar& bar() const { return *m_bar; }

    void followProgress(const IMemAPI& api);
    void followProgressAndErrors(const IMemAPI& api);

    /// Follows the transfer that `start` sets off. A transmission needs no patience: it has no time-out.
    void beginTransfer(const std::function<void()>& start, Patience patience = nullptr);

    /// Stops following. Of the reports that are still on their way, only a completion counts.
    void endTransfer();

    bool isTransferring() const { return m_transferring; }

    /// For a form that closes itself at the end: shows the text, unless it is empty, in a box, and closes.
    void closeWithMessage(const QString& text);

    // The transfer has ended when one of these is called. An unknown error has no text.
    virtual void transferCompleted() = 0;
    virtual void transferFailed(const QString& /*text*/) {}
    virtual void transferTimedOut(const QString& text) { transferFailed(text); }
    /// Another transfer, which must go on, has ended this one; a form that stays open says so.
    virtual void transferEndedByAnother(const QString& text) { closeWithMessage(text); }

private:
    void showProgress(int percent);
    void showError(int code);

    QProgressBar* m_bar = nullptr;
    QTimer m_silence;
    Patience m_patience = nullptr;
    bool m_transferring = false;
    std::atomic<bool> m_progressInFlight = false;
};
