#pragma once

#include "addons/common/panel/detail_form.h"
#include "addons/common/panel/part_voice.h"

class QLabel;

/// The settings of one part on seven pages. Whatever needs the memory API does nothing without one.
class PartDetail : public DetailForm {
    Q_OBJECT

public:
    explicit PartDetail(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

    /// The part, from 0.
    int layerNumber() const { return m_part; }

public slots:
    void tab0() { showPage(0); }
    void tab1() { showPage(1); }
    void tab2() { showPage(2); }
    void tab3() { showPage(3); }
    void tab4() { showPage(4); }
    void tab5() { showPage(5); }
    void tab6() { showPage(6); }

    /// Stores and shows the part; binds nothing.
    virtual void setLayerNumber(int part);

    /// Follows the part's voice from now on, in the memory API that `memapi` gives.
    void connectMemAPI(IMemAPI*);

    /// Renews the bank and voice texts, and hides the cells that this kind of voice lacks.
    void voicesChanged(int);

    void languageChange() override;

signals:
    void bankTextChanged(const QString& text);
    void voiceTextChanged(const QString& text);
    void voiceClick();

private:
    void buildOwnCell(const PanelCell& cell, QWidget* frame, QPoint origin) final;
    void showPartNumber();
    void showEditableCells(const QWidget& frame);

    QLabel* m_partNumber = nullptr;
    PartVoice m_voice;
    int m_part = 0;
};
