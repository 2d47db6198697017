/*
 * Lays out a bank list, a progress bar and buttons, and switches them between idle and
 * transferring. The transfer itself is left to a derived class, which has setTexts() for the
 * wording, listBanks() for the list and showControls() for the switch.
 */
#include "addons/dialogs/bank_transfer_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// m_frame must be made before its two buttons, and m_start before m_stop, which copies its
// geometry; they share one place, so just one of them is shown at a time.
BankTransferDialog::BankTransferDialog(QWidget* parent, const QByteArray& verb, const QSize& size)
    : TransferDialog(parent, QByteArray(verb + "Dialog"), size)
    , m_label(makePlaced<QLabel>(QByteArray(verb + "TypeLabel"), this, {10, 10, 70, 41}))
    , m_banks(makePlaced<QComboBox>(QByteArray(verb + "TypeComboBox"), this, {80, 20, 210, 20}))
    , m_frame(makePlaced<QGroupBox>("GroupBox", this, {10, 60, 281, 100}))
    , m_start(makePlaced<QPushButton>("StartButton", m_frame, {90, 62, 101, 31}))
    , m_stop(makePlaced<QPushButton>("StopButton", m_frame, m_start->geometry()))
    , m_close(makePlaced<QPushButton>("CloseButton", this, {190, 170, 101, 31}))
{
    makeBar(QByteArray(verb + "ProgressBar"), m_frame, {10, 26, 261, 31});
    m_frame->setAlignment(Qt::AlignHCenter);
    m_stop->hide();
    setTabChain({m_banks, m_stop, m_start, m_close});

    // The start and stop slots are pure virtual here, so the click reaches the derived class.
    connect(m_start, &QPushButton::clicked, this, &BankTransferDialog::StartTransfer);
    connect(m_stop, &QPushButton::clicked, this, &BankTransferDialog::stopTransfer);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void BankTransferDialog::reject()
{
    // QDialog also turns Escape into reject(), so ignoring it here keeps the dialog open during a
    // transfer.
    if (!isTransferring())
        TransferDialog::reject();
}

void BankTransferDialog::setTexts(const Texts& texts)
{
    setWindowTitle(texts.caption);
    showState(texts.caption);
    m_label->setText(texts.listLabel);
    m_start->setText(texts.start);
    m_stop->setText(texts.stop);
    m_close->setText(texts.close);
}

void BankTransferDialog::listBanks(IMemAPI& api, int textKind)
{
    // The count test matters because a full combo box ignores addItem(), and the loop would
    // otherwise run on while names keep coming.
    for (int bank = 0; m_banks->count() < m_banks->maxCount(); ++bank) {
        QString name;
        api.MAPI_valueText(0, textKind, &name, nullptr, bank, 0, 0, 0);
        if (name.isEmpty())
            break;
        m_banks->addItem(name);
    }
}

void BankTransferDialog::showState(const QString& title)
{
    m_frame->setTitle(title);
}

void BankTransferDialog::transferFailed(const QString& text)
{
    if (!text.isEmpty())
        showState(text);
    // Done even without a text, so that the user can start again.
    showControls(false);
}

void BankTransferDialog::showControls(bool transferring)
{
    m_start->setVisible(!transferring);
    m_stop->setVisible(transferring);
    m_banks->setEnabled(!transferring);
    m_close->setEnabled(!transferring);
}
