#pragma once

#include "addons/dialogs/bank_transfer_dialog.h"

/// Receives one user bank, or the preset voices.
class ReceiveDialog : public BankTransferDialog {
    Q_OBJECT

public:
    explicit ReceiveDialog(QWidget* parent);

public slots:
    void execute();
    void StartTransfer() override;
    void stopTransfer() override;

signals:
    void startBulkTransfer(int bank);
    void startPresetTransfer();
    void stopBulkTransfer();

    /// Gives up a request that has brought nothing.
    void timeoutBulkReceive();

    /// The dialog closes, and the console may show something stale.
    void updateBulk();

protected slots:
    void languageChange();

private:
    void transferCompleted() override;
    void transferFailed(const QString& text) override;
    void transferTimedOut(const QString& text) override;
};
