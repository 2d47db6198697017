#pragma once

#include "addons/dialogs/transfer_dialog.h"

class QGroupBox;
class QLabel;

/// The form in which the user picks a bank, and starts and stops its transfer. It cannot be closed meanwhile.
class BankTransferDialog : public TransferDialog {
    Q_OBJECT

public slots:
    virtual void StartTransfer() = 0;
    virtual void stopTransfer() = 0;
    void reject() override;

protected:
    /// `verb` begins the object names of the dialog, its label, its list and its bar.
    BankTransferDialog(QWidget* parent, const QByteArray& verb, const QSize& size);

    struct Texts {
        QString caption;
        QString listLabel;
        QString start;
        QString stop;
        QString close;
    };
    void setTexts(const Texts& texts);

    /// Lists the texts of a `TextKind` up to the first empty one.
    void listBanks(IMemAPI& api, int textKind);
    QComboBox& banks() const { return *m_banks; }

    void showState(const QString& title);
    void showControls(bool transferring);

    /// Shows why as the state. An unknown error leaves the state as it was.
    void transferFailed(const QString& text) override;
    void transferEndedByAnother(const QString& text) override { BankTransferDialog::transferFailed(text); }

private:
    QLabel* const m_label;
    QComboBox* const m_banks;
    QGroupBox* const m_frame;
    QPushButton* const m_start;
    QPushButton* const m_stop;
    QPushButton* const m_close;
};
