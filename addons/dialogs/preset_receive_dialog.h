#pragma once

#include "addons/dialogs/transfer_dialog.h"

class QLabel;

/// Asks the user to fetch the preset voices; it is not shown when they are there. Closing it does not stop
/// its request.
class PresetReceiveDialog : public TransferDialog {
    Q_OBJECT

public:
    explicit PresetReceiveDialog(QWidget* parent);

public slots:
    void execute();
    void StartTransfer();
    void stopTransfer();

    /// Does nothing here; the extension opens Setup.
    virtual void setupDialog() {}
    void launchSetup() { setupDialog(); }

signals:
    void startBulkTransfer();
    void stopBulkTransfer();

protected slots:
    void languageChange();

private:
    void transferCompleted() override { showControls(false); }
    void transferFailed(const QString& text) override;
    void transferEndedByAnother(const QString& text) override;

    void showControls(bool transferring);
    void showFailure(bool failed);
    /// In place of the bar; an empty text leaves the last one.
    void showWhyItEnded(const QString& text);

    QLabel* const m_explanation;
    QPushButton* const m_close;
    QPushButton* const m_setup;
    QLabel* const m_status;
    QPushButton* const m_start;
    QPushButton* const m_stop;
};
