#pragma once

#include "addons/dialogs/kestra_toolbar.h"

/// The toolbar of the multi's editor, which adds the button of the part mixer.
class CQuillonToolbar : public CKestraToolbar {
    Q_OBJECT

protected:
    using CKestraToolbar::CKestraToolbar;

    void buildButtons() final;
    void connectButtons(QObject* receiver) final;
};
