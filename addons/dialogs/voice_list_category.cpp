/*
 * Builds three titled lists below a mode box and fills them with sample rows. The constructor
 * makes the widgets and leaves the texts to languageChange(), while execute() only sizes and runs
 * the dialog. No signal is connected here, so a choice in one list does not alter the others.
 */
#include "addons/dialogs/voice_list_category.h"

#include "addons/dialogs/v_list_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr QSize kFirstSize{492, 352};

// Entry n names the widgets of column n, so there must be one for each element of m_columns.
constexpr struct {
    const char* title;
    const char* list;
} kColumnNames[] = {{"textLabel1", "listBox2"}, {"textLabel2", "listBox3"}, {"textLabel3", "listBox4"}};

} // namespace

VoiceListCategory::VoiceListCategory(QWidget* parent)
    : ModalDialog(parent, "VoiceListCategory")
    , m_modes(makeNamed<QComboBox>("CategoryComboBox", this))
{
    auto* const grid = new QGridLayout;
    grid->addWidget(m_modes, 0, 0);
    // The place advances only after the list is added, so a title in grid row 1 and its list in
    // row 2 share a column.
    for (int place = 0; Column & column : m_columns) {
        column = {makeNamed<QLabel>(kColumnNames[place].title, this),
                  makeNamed<VListBox>(kColumnNames[place].list, this)};
        grid->addWidget(column.title, 1, place, Qt::AlignHCenter);
        grid->addWidget(column.list, 2, place++);
    }

    // Made after the lists, because Qt's default tab order follows the order of creation.
    m_monitor = makeNamed<QCheckBox>("MonitorCheckBox", this);
    m_ok = makeNamed<QPushButton>("OKButton", this);
    m_cancel = makeNamed<QPushButton>("CancelButton", this);
    QVBoxLayout* const all = makeColumn("VoiceListCategoryLayout");
    all->addLayout(grid);
    all->addLayout(makeButtonRow(m_monitor, m_ok, m_cancel));
    // Comes last, as it writes to the widgets made above.
    languageChange();
}

void VoiceListCategory::languageChange()
{
    const auto fill = [](const Column& column, const QString& title,
                         std::initializer_list<const char*> texts) {
        column.title->setText(title);
        // Without this a second language change would append the rows again.
        column.list->clear();
        for (const char* const text : texts)
            column.list->addItem(tr(text));
    };

    setWindowTitle(tr("Voice List"));
    m_modes->clear();
    m_modes->addItems({tr("Category"), tr("Bank")});
    // Binds by position: the first column becomes the banks, the second the sub banks, the third
    // the programs.
    const auto& [banks, subBanks, programs] = m_columns;
    fill(banks, tr("Bank"),
         {"NORMAL PRESET1", "NORMAL PRESET2", "NORMAL PRESET3", "NORMAL PRESET4", "NORMAL PRESET5",
          "NORMAL PRESET6", "NORMAL USER1", "NORMAL USER2", "GM", "DRUM PRESET", "DRUM USER"});
    fill(subBanks, tr("Sub Bank"),
         {"BANK A", "BANK B", "BANK C", "BANK D", "BANK E", "BANK F", "BANK G", "BANK H"});
    fill(programs, tr("Program Change"),
         {"PRE1 A01 FullGrand", "PRE1 A02 Brite Grand", "PRE1 A03 Dark Grand"});
    m_monitor->setText(tr("Monitor"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

void VoiceListCategory::execute()
{
    resizeToAtLeast(kFirstSize);
    run();
}
