#pragma once

#include "addons/mixer/mixer_strip.h"

/// The mixer's last column: the multi's equalizer, effect types and volume.
class MasterStrip : public MixerStrip {
    Q_OBJECT

public:
    explicit MasterStrip(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

public slots:
    /// Also has the document's name announced again. Null is only stored.
    virtual void setMemAPI(IMemAPI* api);

    void openDetail() override { emit openMasterDetail(); }

    /// Fills the popups, once a layer has bound them.
    virtual void initComboBoxesFromMemAPI();

    void languageChange() override;

signals:
    void openMasterDetail();
};

using MasterStripEx = FixedLanguage<MasterStrip>;
