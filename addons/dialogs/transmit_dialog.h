#pragma once

#include "addons/dialogs/bank_transfer_dialog.h"

/// Transmits one user bank. Success means that all was sent: the instrument acknowledges nothing.
class TransmitDialog : public BankTransferDialog {
    Q_OBJECT

public:
    explicit TransmitDialog(QWidget* parent);

public slots:
    void execute();
    void StartTransfer() override;
    void stopTransfer() override;

signals:
    void startBulkTransfer(int bank);
    void stopBulkTransfer();

protected slots:
    void languageChange();

private:
    void transferCompleted() override;
};
