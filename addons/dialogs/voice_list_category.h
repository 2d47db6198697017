#pragma once

#include "addons/dialogs/modal_dialog.h"

#include <array>

class QCheckBox;
class QLabel;
class VListBox;

/// The layout of a voice browser by bank, sub bank and program. Its texts are fixed and it changes nothing.
class VoiceListCategory : public ModalDialog {
    Q_OBJECT

public:
    explicit VoiceListCategory(QWidget* parent);

public slots:
    void execute();

protected slots:
    void languageChange();

private:
    struct Column {
        QLabel* title = nullptr;
        VListBox* list = nullptr;
    };

    QComboBox* const m_modes;
    std::array<Column, 3> m_columns;
    QCheckBox* m_monitor;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
