#pragma once

#include "addons/dialogs/value_list_dialog.h"

/// Picks an arpeggio type or an audition phrase.
class ArpSelectDialog : public ValueListDialog {
    Q_OBJECT

public:
    enum class ListType { Arpeggios, Phrases };

    explicit ArpSelectDialog(QWidget* parent);

    // The extension supplies these two.
    virtual ListType listType() const { return ListType::Arpeggios; }
    virtual QString listCaption() const { return {}; }

    // Phrases have no user bank, so both of their ranges are the parameter's.
    int presetMin() const;
    int presetMax() const;
    int userMin() const;
    int userMax() const;

public slots:
    void execute();

    /// Shows and writes the bank's first value.
    void selectBank(int bankNo);

    void updateList(int arpType) override;
    void setArpValue(int value) { writeValue(value); }
    void getArpValue(int& value, int& minVal, int& maxVal) { readValue(value, minVal, maxVal); }

protected slots:
    void languageChange();

private:
    std::optional<ListParameter> parameter() const override;

    /// The given number for arpeggios, and the parameter's own limit for phrases.
    int limit(int ofArpeggios, int (ListParameter::*ofPhrases)() const) const;
};
