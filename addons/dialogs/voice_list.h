#pragma once

#include "addons/dialogs/list_parameter.h"
#include "addons/dialogs/modal_dialog.h"
#include "addons/dialogs/voice_catalogue.h"

class QCheckBox;

/// Picks the voice of one part, by bank or by category. The highlighted voice is selected at once, so that
/// the instrument plays it; every way out but OK restores the voice and the part's edited parameters.
class VoiceList : public ModalDialog {
    Q_OBJECT

public:
    explicit VoiceList(QWidget* parent);

public slots:
    void execute();

    /// The part, from 0.
    void setChannel(int channel) { m_part = channel; }

    /// A bank or a category, whichever the view lists.
    void selectBank(int bankNo);
    void selectVoice(int) { setupAudition(); }
    void selectSearchMode(int mode);

    /// Selects the highlighted voice, if there is one.
    void setupAudition();

    /// The bank select is written only when it differs, or when forced.
    void setMemAPI(int voice, int lsb, int msb, bool bForceUpdate = false);
    void getMemAPI(int& voice, int& lsb, int& msb);

    void accept() override;
    void reject() override;

signals:
    // The memory service keeps a copy of the voice parameters, puts it back, or drops it.
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

protected slots:
    void languageChange();

private:
    /// The rows of the mode box, and the stored values.
    enum SearchMode { ByBank, ByCategory };

    struct Selection {
        int voice = -1;
        int lsb = -1;
        int msb = -1;
    };

    std::optional<ListParameter> parameter(const char* name) const;
    void loadVoiceLists();
    SearchMode searchMode() const { return m_searchMode; }
    std::optional<Selection> currentEntry() const;

    /// Sets up the view of the search mode with that voice highlighted, or else a first one.
    void showView(const Selection& selection);
    void fillBankCombo();
    void showBank(int voice, int lsb, int msb);
    void fillCategoryCombo();
    void selectByVoice(int voice, int lsb, int msb);
    void showCategory(int entry, int category);
    void showRows(const std::vector<VListBox::Row>& rows, int entry);

    QComboBox* const m_modes;
    QComboBox* const m_groups;
    VListBox* const m_list;
    QCheckBox* const m_monitor;
    QPushButton* const m_ok;
    QPushButton* const m_cancel;

    int m_part = 0;
    Selection m_initial;
    SearchMode m_searchMode = ByCategory;
    VoiceCatalogue m_catalogue;
};
