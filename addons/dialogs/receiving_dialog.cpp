#include "addons/dialogs/receiving_dialog.h"

#include <QGroupBox>

ReceivingDialog::ReceivingDialog(QWidget* parent)
    : TransferDialog(parent, "ReceivingDialog", {332, 108})
    , m_frame(makePlaced<QGroupBox>("groupBox6", this, {10, 10, 311, 81}))
{
    m_frame->setAlignment(Qt::AlignHCenter);
    makeBar("ReceiveProgressBar", m_frame, {10, 34, 290, 31});
    languageChange();
}

void ReceivingDialog::languageChange()
{
    setWindowTitle(tr("Receiving Bulk Data"));
    m_frame->setTitle(tr("Receive"));
}

void ReceivingDialog::execute()
{
    IMemAPI* const api = memoryAPI();
    if (!api) {
        finish();
        return;
    }
    followProgressAndErrors(*api);
    links().toMemory(*api, SIGNAL(startBulkTransfer()), SLOT(requestMultiBulk()));
    links().toMemory(*api, SIGNAL(stopBulkTransfer()), SLOT(stopBulkRequest()));

    bar().setValue(0);
    beginTransfer([this] { emit startBulkTransfer(); }, &DialogTimeouts::nextProgress);
    run();
}

void ReceivingDialog::transferCompleted()
{
    QTimer::singleShot(dialogTimeouts().fullBarShown, this, &QDialog::accept);
}

void ReceivingDialog::transferFailed(const QString& text)
{
    // First, so that MIDI thru is back, and no late answer replaces the multi behind a box that says it
    // failed.
    emit stopBulkTransfer();
    closeWithMessage(text);
}
