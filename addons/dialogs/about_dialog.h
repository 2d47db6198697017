/*
 * Declares a modal box whose widgets are made once in the constructor and given their wording by
 * languageChange().
 */
#pragma once

#include "addons/dialogs/modal_dialog.h"

class QFrame;
class QLabel;

/// The product's name, version and notices.
class AboutDialog : public ModalDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);

public slots:
    void execute();

protected slots:
    void languageChange();

private:
    QLabel* makeText(const char* name);
    QLabel* makePicture(const char* name, const char* picture);
    QFrame* makeLine(const char* name);

    // Initialised in this order; the pointers stay fixed while the widgets' contents may change.
    QLabel* const m_version;
    QLabel* const m_copyright;
    QLabel* const m_hostingNotice;
    QLabel* const m_studioNotice;
    QPushButton* const m_ok;
};
