#include "addons/dialogs/modal_dialog.h"

#include <QComboBox>
#include <QPushButton>

ModalDialog::ModalDialog(QWidget* parent, const char* name)
    : QDialog(parent)
{
    setObjectName(name);
}

bool ModalDialog::run()
{
    const QPointer alive(this);
    exec();
    if (alive)
        finish();
    return alive;
}

void ModalDialog::finish()
{
    m_links.clear();
    deleteLater();
}

QVBoxLayout* ModalDialog::makeColumn(const char* name)
{
    auto* const column = makeNamed<QVBoxLayout>(name, this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(kSpacing);
    return column;
}

QHBoxLayout* ModalDialog::makeButtonRow(QWidget* option, QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* const row = new QHBoxLayout;
    row->addWidget(option);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void ModalDialog::setTabChain(std::initializer_list<QWidget*> widgets)
{
    QWidget* before = nullptr;
    for (QWidget* const widget : widgets) {
        if (before)
            setTabOrder(before, widget);
        before = widget;
    }
}

void ModalDialog::selectRow(QComboBox& box, int row)
{
    if (row >= 0 && row < box.count())
        box.setCurrentIndex(row);
}
