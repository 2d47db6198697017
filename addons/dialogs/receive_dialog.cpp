#include "addons/dialogs/receive_dialog.h"

#include <QComboBox>

ReceiveDialog::ReceiveDialog(QWidget* parent)
    : BankTransferDialog(parent, "Receive", {313, 212})
{
    connect(this, &QDialog::finished, this, &ReceiveDialog::updateBulk);
    languageChange();
}

void ReceiveDialog::languageChange()
{
    setTexts({tr("Receive"), tr("ReceiveType"), tr("Start"), tr("Stop"), tr("Close")});
}

void ReceiveDialog::execute()
{
    IMemAPI* const api = memoryAPI();
    if (!api) {
        finish();
        return;
    }
    followProgressAndErrors(*api);
    links().toMemory(*api, SIGNAL(startBulkTransfer(int)), SLOT(requestUserVoiceBulk(int)));
    links().toMemory(*api, SIGNAL(startPresetTransfer()), SLOT(requestPresetVoiceBulk()));
    links().toMemory(*api, SIGNAL(stopBulkTransfer()), SLOT(cancelBulkReceive()));
    links().toMemory(*api, SIGNAL(timeoutBulkReceive()), SLOT(stopBulkRequest()));
    links().toMemory(*api, SIGNAL(updateBulk()), SLOT(updateRemote()));

    listBanks(*api, TextKind::BulkRequestName);
    banks().addItem(tr("Preset Voices"));
    run();
}

void ReceiveDialog::StartTransfer()
{
    showControls(true);
    showState(tr("Receiving..."));
    const auto request = [this] {
        if (const int bank = banks().currentIndex(); bank == banks().count() - 1)
            emit startPresetTransfer();
        else
            emit startBulkTransfer(bank);
    };
    beginTransfer(request, &DialogTimeouts::nextProgress);
}

void ReceiveDialog::stopTransfer()
{
    endTransfer();
    if (bar().value() > 0)
        emit stopBulkTransfer();
    else
        emit timeoutBulkReceive();
    bar().setValue(0);
    showControls(false);
}

void ReceiveDialog::transferCompleted()
{
    showState(tr("Receive completed successfully"));
    showControls(false);
}

void ReceiveDialog::transferFailed(const QString& text)
{
    emit stopBulkTransfer();
    BankTransferDialog::transferFailed(text);
}

void ReceiveDialog::transferTimedOut(const QString& text)
{
    emit timeoutBulkReceive();
    showState(text);
    showControls(false);
}
