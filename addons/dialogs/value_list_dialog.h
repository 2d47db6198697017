#pragma once

#include "addons/dialogs/list_parameter.h"
#include "addons/dialogs/modal_dialog.h"

class QCheckBox;
class QLabel;

/// Picks one value of a parameter from a list. The highlighted value is written at once, so that the
/// instrument plays it; every way out but OK writes back the value that the dialog found.
class ValueListDialog : public ModalDialog {
    Q_OBJECT

public:
    /// The parameter's named address; the extension supplies it.
    virtual QString parameterPath() const { return {}; }

public slots:
    void selectVoice(int) { updateFromList(); }
    void updateFromList();
    void accept() override;
    void reject() override;

protected:
    ValueListDialog(QWidget* parent, const char* name, const char* listName);

    /// The texts that both forms have, translated in the context of the derived class.
    void setTexts(const char* context, const char* title);

    virtual std::optional<ListParameter> parameter() const = 0;

    /// Lists values and highlights the given one, which is then written.
    virtual void updateList(int value) = 0;

    /// Opens on the parameter's value; without a parameter, on an empty list.
    void browse(const QSize& firstSize);

    void showRows(const std::vector<VListBox::Row>& rows, int highlighted);
    void writeValue(int value);
    void readValue(int& value, int& minimum, int& maximum) const;

    QComboBox& bankCombo() const { return *m_banks; }
    void hideBanks();

private:
    QLabel* const m_bankLabel;
    QComboBox* const m_banks;
    VListBox* const m_list;
    QCheckBox* const m_monitor;
    QPushButton* const m_ok;
    QPushButton* const m_cancel;
    std::optional<int> m_initialValue;
};
