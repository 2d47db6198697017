#pragma once

#include "addons/dialogs/transfer_dialog.h"

/// Shows a transmission that starts as it opens, and closes itself at the end. Until then only Escape closes
/// it, and the sending goes on.
class TransmittingDialog : public TransferDialog {
    Q_OBJECT

public:
    explicit TransmittingDialog(QWidget* parent);

public slots:
    /// Sends the multi.
    void execute();

    /// Sends whatever `startTransmit` does.
    void transmit();

    /// False when nothing is sent, as here.
    virtual bool startTransmit() { return false; }

signals:
    void startBulkTransfer();

protected slots:
    void languageChange();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void follow(const std::function<void()>& start);
    void transferCompleted() override { accept(); }
    void transferFailed(const QString& text) override { closeWithMessage(text); }
};
