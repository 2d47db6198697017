/*
 * Writes each highlighted list value straight to a parameter while the dialog is open, and can
 * take it back. browse() remembers the present value and calls the derived class's updateList(),
 * which hands its rows to showRows(). Row changes then run through updateFromList() to
 * writeValue(). accept() leaves the highlighted value in place, while reject() writes the
 * remembered one.
 */
#include "addons/dialogs/value_list_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

ValueListDialog::ValueListDialog(QWidget* parent, const char* name, const char* listName)
    : ModalDialog(parent, name)
    , m_bankLabel(makeNamed<QLabel>("textLabel1", this))
    , m_banks(makeNamed<QComboBox>("BankCombo", this))
    , m_list(makeNamed<VListBox>(listName, this))
    , m_monitor(makeNamed<QCheckBox>("MonitorCheck", this))
    , m_ok(makeNamed<QPushButton>("OKButton", this))
    , m_cancel(makeNamed<QPushButton>("CancelButton", this))
{
    QVBoxLayout* const column = makeColumn(QByteArray(QByteArray(name) + "Layout"));
    column->addWidget(m_bankLabel);
    column->addWidget(m_banks);
    column->addWidget(m_list);
    column->addLayout(makeButtonRow(m_monitor, m_ok, m_cancel));
    m_monitor->hide();
    m_list->setFocus();

    connect(m_list, &QListWidget::currentRowChanged, this, &ValueListDialog::selectVoice);
    // The state is ignored by selectVoice(), so a toggle just writes the highlighted value again.
    connect(m_monitor, &QCheckBox::stateChanged, this, &ValueListDialog::selectVoice);
}

void ValueListDialog::setTexts(const char* context, const char* title)
{
    // tr() would look in this class's context, so the derived class passes its own.
    const auto translated = [context](const char* text) {
        return QCoreApplication::translate(context, text);
    };
    setWindowTitle(translated(title));
    m_bankLabel->setText(translated("Bank:"));
    m_banks->clear();
    m_banks->addItems({translated("Preset"), translated("User")});
    m_monitor->setText(translated("Monitor"));
    m_ok->setText(translated("OK"));
    m_cancel->setText(translated("Cancel"));
}

void ValueListDialog::browse(const QSize& firstSize)
{
    if (const auto target = parameter()) {
        // Must be stored before updateList(), which may already write. If the parameter holds 7
        // and the list has no 7, the first row is written at once, and Cancel still brings back 7.
        m_initialValue = target->value();
        updateList(*m_initialValue);
    }
    resizeToAtLeast(firstSize);
    run();
}

void ValueListDialog::showRows(const std::vector<VListBox::Row>& rows, int highlighted)
{
    m_list->setRows(rows, highlighted);
    // setRows() emits nothing, so the connection to selectVoice() does not see the new highlight
    // and it is written here.
    updateFromList();
}

void ValueListDialog::updateFromList()
{
    if (const auto value = m_list->highlightedValue())
        writeValue(*value);
}

void ValueListDialog::accept()
{
    updateFromList();
    ModalDialog::accept();
}

void ValueListDialog::reject()
{
    if (m_initialValue)
        writeValue(*m_initialValue);
    ModalDialog::reject();
}

void ValueListDialog::writeValue(int value)
{
    if (const auto target = parameter())
        target->setValue(value);
}

void ValueListDialog::readValue(int& value, int& minimum, int& maximum) const
{
    // Without a parameter the three arguments keep what the caller put in them.
    if (const auto target = parameter()) {
        value = target->value();
        minimum = target->minimum();
        maximum = target->maximum();
    }
}

void ValueListDialog::hideBanks()
{
    m_bankLabel->hide();
    m_banks->hide();
}
