#pragma once

#include "addons/dialogs/transfer_dialog.h"

class QGroupBox;

/// Receives the multi as soon as it opens, and closes itself at the end. The user cannot close it.
class ReceivingDialog : public TransferDialog {
    Q_OBJECT

public:
    explicit ReceivingDialog(QWidget* parent);

public slots:
    void execute();
    void reject() override {}

signals:
    void startBulkTransfer();
    void stopBulkTransfer();

protected slots:
    void languageChange();

private:
    void transferCompleted() override;
    void transferFailed(const QString& text) override;

    QGroupBox* const m_frame;
};
