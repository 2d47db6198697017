#pragma once

#include "addons/dialogs/value_list_dialog.h"

/// Picks the wave of an element, or of the drum key that is current when the dialog opens.
class WaveSelectDialog : public ValueListDialog {
    Q_OBJECT

public:
    explicit WaveSelectDialog(QWidget* parent);

    /// From 1 to 4; anything else is ignored. Without an element the dialog is that of the drum key.
    void setElement(int element);

public slots:
    void execute();
    void updateList(int waveType) override;
    void setWaveValue(int value) { writeValue(value); }
    void getWaveValue(int& value, int& minVal, int& maxVal) { readValue(value, minVal, maxVal); }

protected slots:
    void languageChange();

private:
    std::optional<ListParameter> parameter() const override;

    std::optional<int> m_elementOrKey; ///< From 0.
};
