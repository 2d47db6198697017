/*
 * Sends a bank by emitting signals that execute has linked to the memory API, while progress and
 * errors come back through the base class. The links must exist before the dialog runs, or Start
 * and Stop would reach nobody.
 */
#include "addons/dialogs/transmit_dialog.h"

#include <QComboBox>
#include <QGuiApplication>

namespace {

constexpr int kMostBanks = 20;

} // namespace

TransmitDialog::TransmitDialog(QWidget* parent)
    : BankTransferDialog(parent, "Transmit", {313, 214})
{
    banks().setMaxCount(kMostBanks);
    banks().setMaxVisibleItems(kMostBanks);
    languageChange();
}

void TransmitDialog::languageChange()
{
    setTexts({tr("Transmit"), tr("TransmitType"), tr("Start"), tr("Stop"), tr("Close")});
}

void TransmitDialog::execute()
{
    IMemAPI* const api = memoryAPI();
    if (!api) {
        finish();
        return;
    }
    followProgressAndErrors(*api);
    links().toMemory(*api, SIGNAL(startBulkTransfer(int)), SLOT(sendUserVoiceBulk(int)));
    links().toMemory(*api, SIGNAL(stopBulkTransfer()), SLOT(stopBulkRequest()));
    listBanks(*api, TextKind::UserBankName);

    // The device may be destroyed while the dialog runs. The guarded pointer then turns null, the
    // cast yields null, and nothing is called.
    const QPointer<QObject> memory = api->MAPI_qself();
    if (run())
        return;
    // The dialog is gone, and nobody else could stop the bank.
    if (auto* const voices = dynamic_cast<IKestraVoiceData*>(memory.data()))
        voices->stopBulkRequest();
}

void TransmitDialog::StartTransfer()
{
    // The row itself is sent as the bank number; it is -1 when the list is empty.
    const int bank = banks().currentIndex();
    if (bank < 0)
        return;
    bar().setValue(0);
    showControls(true);
    showState(tr("Transmitting..."));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    beginTransfer([&] { emit startBulkTransfer(bank); });
    QGuiApplication::restoreOverrideCursor();
}

void TransmitDialog::stopTransfer()
{
    // Ending first means that an error reported in answer to the stop is dropped, not shown.
    endTransfer();
    showState(tr("Transmit"));
    showControls(false);
    bar().setValue(0);
    emit stopBulkTransfer();
}

void TransmitDialog::transferCompleted()
{
    showState(tr("Transmit completed successfully"));
    showControls(false);
}
