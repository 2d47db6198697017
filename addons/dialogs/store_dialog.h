#pragma once

#include "addons/dialogs/modal_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

/// Names the voice in the edit buffer and stores it into a writable bank of its type.
class StoreDialog : public ModalDialog {
    Q_OBJECT

public:
    explicit StoreDialog(QWidget* parent);

public slots:
    void execute();
    void CancelButton_clicked() { reject(); }

    /// The dialog stays open unless the voice was stored.
    void StoreButton_clicked();

    void MemBankComboBox_activated(int) { fillVoiceList(); }
    void OnEditVoiceNameChanged(const QString& name, int iVoiceType);

    /// The instrument shows a backslash as the yen sign, so a typed yen sign becomes one.
    void checkInputVoiceName(const QString& text);

protected slots:
    void languageChange();

private:
    void initVoiceList();
    void listBanks(IKestraVoiceData& voices);
    void fillVoiceList();
    short chosenBank() const;

    QGroupBox* const m_frame;
    QLabel* const m_nameLabel;
    QLabel* const m_bankLabel;
    QLineEdit* const m_name;
    QComboBox* const m_banks;
    QTreeWidget* const m_voices;
    QPushButton* const m_store;
    QPushButton* const m_cancel;
    QString m_initialName;
};
