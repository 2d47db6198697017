/*
 * Both ways of sending go through follow, which links progress and errors before it starts the
 * transfer, so that early reports are not missed.
 */
#include "addons/dialogs/transmitting_dialog.h"

#include <QCloseEvent>

TransmittingDialog::TransmittingDialog(QWidget* parent)
    : TransferDialog(parent, "TransmittingDialog", {340, 77})
{
    makeBar("TransmitProgressBar", this, {20, 23, 300, 31});
    languageChange();
}

void TransmittingDialog::languageChange()
{
    setWindowTitle(tr("Transmitting bulk data....."));
}

void TransmittingDialog::execute()
{
    follow([this] {
        links().toMemory(*memoryAPI(), SIGNAL(startBulkTransfer()), SLOT(sendMultiBulk()));
        emit startBulkTransfer();
    });
}

void TransmittingDialog::transmit()
{
    follow([this] {
        if (!startTransmit())
            endTransfer();
    });
}

void TransmittingDialog::follow(const std::function<void()>& start)
{
    if (const IMemAPI* const api = memoryAPI()) {
        followProgressAndErrors(*api);
        bar().setValue(0);
        beginTransfer(start);
    }
    // The transfer may already be over, having sent nothing or completed during the start, and
    // then there is nothing to wait for.
    if (isTransferring())
        run();
    else
        finish();
}

void TransmittingDialog::closeEvent(QCloseEvent* event)
{
    // The base class ends the transfer before it reports completion or failure, so closing is
    // allowed by then.
    event->setAccepted(!isTransferring());
}
