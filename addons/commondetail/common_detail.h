#pragma once

#include "addons/common/panel/detail_form.h"

#include <array>

class CSimpleNotifier;
class QLabel;
class QLineEdit;

/// The multi's common settings on eight pages. Whatever needs the memory API does nothing without one. The
/// slots that notifiers call ignore their argument.
class CommonDetail : public DetailForm {
    Q_OBJECT

public:
    explicit CommonDetail(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

public slots:
    void tab0() { showPage(0); }
    void tab1() { showPage(1); }
    void tab2() { showPage(2); }
    void tab3() { showPage(3); }
    void tab4() { showPage(4); }
    void tab5() { showPage(5); }
    void tab6() { showPage(6); }
    void tab7() { showPage(7); }

    /// Renews all pages, because an effect's type has changed.
    void comboSelection(int);

    /// Gives the named captions of a page their parameters' labels, hides the knob and slider of a parameter
    /// that has none, and shows and refreshes all others.
    void updateParameterNames(QWidget* frame);

    /// Fills the popups and the pages, and ends with `connectMemAPI`. Bind the controls first.
    void initComboBoxesFromMemAPI();

    /// Creates the notifiers. A layer applied to the panel afterwards would move them all to one part.
    void connectMemAPI();

    void arpChanged(int);
    void commonNameChanged(int);

    /// Writes the edited name, or refuses it with a warning.
    void commonNameEnterPressed();

    /// Shows the arpeggio type's bare text.
    void OnARPTypeBankChanged(int);

    /// The low band's frequencies depend on its shape.
    void OnEQShape1Changed(int);

    /// The multi's arpeggio switch depends on those of the parts.
    void OnPartArpSwChanged(int);

    void languageChange() override;

signals:
    void arpClick();
    void arpTextChanged(const QString& text);
    void nameTextChanged(const QString& text);

protected:
    /// Shows the stored name again when the name editor is left without Return.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kNameLength = 10;

    void buildOwnCell(const PanelCell& cell, QWidget* frame, QPoint origin) final;
    void buildNameEditor(QWidget* frame, QPoint origin);

    /// False when the caption's parameter has no label at present.
    bool renameCaption(QLabel& caption);

    /// Stores the notifier before it first calls the slot.
    void watch(CSimpleNotifier*& notifier, const QString& address, int layer, const char* slot);

    void refreshControls(const char* address);

    QLineEdit* m_nameEditor = nullptr;
    QString m_name;
    CSimpleNotifier* m_arpeggioType = nullptr;
    CSimpleNotifier* m_lowShape = nullptr;
    std::array<CSimpleNotifier*, kNameLength> m_nameCharacters{};
    std::vector<CSimpleNotifier*> m_partArpeggioSwitches;
};
