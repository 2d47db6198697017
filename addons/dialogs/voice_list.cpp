/*
 * Selects voices on the device as the user moves through a list, and restores the first one unless
 * OK is chosen. execute() reads the current voice, asks for a copy of its parameters, then loads
 * the catalogue and shows a view. Bank and category views both end in showRows(), which sends the
 * highlighted voice through setupAudition() to setMemAPI(). List rows carry catalogue entry
 * numbers, so currentEntry() works the same way in either view.
 */
#include "addons/dialogs/voice_list.h"

#include "include/editor_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

constexpr QSize kFirstSize{273, 313};
constexpr int kLargestWidth = 300;
constexpr int kSmallestListHeight = 200;

constexpr const char* kBankMsb = "00kMixPart/kPartBankSelMSB";
constexpr const char* kBankLsb = "00kMixPart/kPartBankSelLSB";
constexpr const char* kProgram = "00kMixPart/kPartPrgNo";

struct Category {
    const char* title;
    const char* code;
};

// The order is that of the category box: row 2 there is "Kb" here. The codes are compared with the
// categories of the catalogue's entries.
constexpr Category kCategories[] = {
    {"-------", "--"},        {"A.Piano", "Ap"},   {"Keyboard", "Kb"},      {"Organ", "Or"},
    {"Guitar/Plucked", "Gt"}, {"Bass", "Ba"},      {"Strings", "St"},       {"Brass", "Br"},
    {"Reed/Pipe", "Rp"},      {"Syn.Lead", "Ld"},  {"Syn.Pad/Choir", "Pd"}, {"Syn.Comp", "Sc"},
    {"Chromatic Perc", "Cp"}, {"Drum/Perc", "Dr"}, {"Sound Effect", "Se"},  {"Musical FX", "Me"},
    {"Combination", "Co"},
};

/// The place after the table, which lists the voices without a category.
constexpr int kNoCategory = std::ssize(kCategories);

} // namespace

VoiceList::VoiceList(QWidget* parent)
    : ModalDialog(parent, "VoiceList")
    , m_modes(makeNamed<QComboBox>("SearchModeComboBox", this))
    , m_groups(makeNamed<QComboBox>("BankComboBox", this))
    , m_list(makeNamed<VListBox>("VoiceListBox", this))
    , m_monitor(makeNamed<QCheckBox>("AuditionCheckBox", this))
    , m_ok(makeNamed<QPushButton>("OKButton", this))
    , m_cancel(makeNamed<QPushButton>("CancelButton", this))
{
    auto* const choices = new QHBoxLayout;
    choices->addWidget(m_modes);
    choices->addWidget(m_groups, 1);
    QVBoxLayout* const column = makeColumn("VoiceListLayout");
    column->addLayout(choices);
    column->addWidget(m_list);
    column->addLayout(makeButtonRow(m_monitor, m_ok, m_cancel));

    setMaximumWidth(kLargestWidth);
    m_modes->addItems({"Bank", "Category"});
    m_list->setMinimumHeight(kSmallestListHeight);
    m_list->setFocus();
    m_monitor->hide();

    // activated comes only from the user's choice, so filling a box or setting its row in code
    // does not start another round of showing rows.
    connect(m_modes, &QComboBox::activated, this, &VoiceList::selectSearchMode);
    connect(m_groups, &QComboBox::activated, this, &VoiceList::selectBank);
    connect(m_list, &QListWidget::currentRowChanged, this, &VoiceList::selectVoice);
    connect(m_monitor, &QCheckBox::stateChanged, this, &VoiceList::selectVoice);
    languageChange();
}

void VoiceList::languageChange()
{
    setWindowTitle(tr("Voice List"));
    m_monitor->setText(tr("Monitor"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

void VoiceList::execute()
{
    const IMemAPI* const api = memoryAPI();
    if (!api) {
        finish();
        return;
    }
    getMemAPI(m_initial.voice, m_initial.lsb, m_initial.msb);
    // With nothing stored the view is by category; a stored value other than ByCategory gives the
    // bank view.
    const int stored = EditorSettings().value(settings::kVoiceSearchMode, int{ByCategory}).toInt();
    m_searchMode = stored == ByCategory ? ByCategory : ByBank;
    m_modes->setCurrentIndex(m_searchMode);

    links().toMemory(*api, SIGNAL(getVoiceParameterData()), SLOT(getVoiceParameterData()));
    links().toMemory(*api, SIGNAL(resetVoiceParameterData()), SLOT(resetVoiceParameterData()));
    links().toMemory(*api, SIGNAL(deleteVoiceParameterData()), SLOT(deleteVoiceParameterData()));
    // The links have to exist before this, or the signal reaches nobody. It also has to precede
    // showView(), which selects a voice and thereby overwrites the edited parameters that are to
    // be copied.
    emit getVoiceParameterData();

    loadVoiceLists();
    showView(m_initial);
    resizeToAtLeast(kFirstSize);
    run();
}

void VoiceList::accept()
{
    const auto chosen = currentEntry();
    // With an empty list there is nothing to accept, and the dialog stays open.
    if (!chosen)
        return;
    setMemAPI(chosen->voice, chosen->lsb, chosen->msb, true);
    // The search mode is stored on OK alone; Cancel leaves the earlier setting.
    EditorSettings().setValue(settings::kVoiceSearchMode, int{searchMode()});
    emit deleteVoiceParameterData();
    ModalDialog::accept();
}

void VoiceList::reject()
{
    // Tear-down can ask twice, and selecting the voice again would wipe the edits that were just put back.
    if (!isVisible())
        return;
    // The voice goes first and the copied parameters second, because selecting a voice replaces
    // the parameters. Parts of m_initial that could not be read are still -1 and are not written.
    setMemAPI(m_initial.voice, m_initial.lsb, m_initial.msb, true);
    emit resetVoiceParameterData();
    ModalDialog::reject();
}

void VoiceList::selectBank(int bankNo)
{
    // The 0 is an entry number here but a voice number in showBank(). If entry 0 is not in the
    // category, setRows() highlights the first row instead.
    if (searchMode() == ByCategory)
        showCategory(0, bankNo);
    else if (bankNo >= 0 && bankNo < std::ssize(m_catalogue.banks()))
        showBank(0, m_catalogue.banks()[bankNo].lsb, m_catalogue.banks()[bankNo].msb);
}

void VoiceList::selectSearchMode(int mode)
{
    const SearchMode wanted = mode == ByCategory ? ByCategory : ByBank;
    // The mode changes before showView(), which reads it, while currentEntry() still reads the old
    // list. Choosing the same mode again does nothing. With no highlighted row, the Selection of
    // -1s leads to a first voice.
    if (std::exchange(m_searchMode, wanted) != wanted)
        showView(currentEntry().value_or(Selection()));
}

void VoiceList::setupAudition()
{
    if (const auto chosen = currentEntry())
        setMemAPI(chosen->voice, chosen->lsb, chosen->msb);
}

void VoiceList::setMemAPI(int voice, int lsb, int msb, bool bForceUpdate)
{
    const auto write = [this](const char* name, int value) {
        // A negative value means unknown and is skipped, as is a parameter that does not resolve.
        if (const auto target = parameter(name); target && value >= 0)
            target->setValue(value);
    };

    Selection present;
    getMemAPI(present.voice, present.lsb, present.msb);
    // Moving from voice 5 to 6 of one bank writes the program alone. If the present bank cannot be
    // read it stays -1, which differs from a real bank and so causes the write.
    if (bForceUpdate || present.msb != msb || present.lsb != lsb) {
        write(kBankMsb, msb);
        write(kBankLsb, lsb);
    }
    // Comes after the bank, since in MIDI a bank select takes effect with the next program change.
    write(kProgram, voice);
}

void VoiceList::getMemAPI(int& voice, int& lsb, int& msb)
{
    const auto read = [this](const char* name, int& value) {
        // A parameter that does not resolve leaves its argument untouched, so callers set a
        // default first.
        if (const auto source = parameter(name))
            value = source->value();
    };
    read(kProgram, voice);
    read(kBankMsb, msb);
    read(kBankLsb, lsb);
}

std::optional<ListParameter> VoiceList::parameter(const char* name) const
{
    return ListParameter::resolve(memoryAPI(), name, m_part);
}

void VoiceList::loadVoiceLists()
{
    // Needs a memory service, which execute() has checked. Entry numbers from the previous
    // catalogue mean nothing afterwards, so the list must be refilled before currentEntry() is
    // used.
    m_catalogue = VoiceCatalogue(*memoryAPI(), m_part);
}

std::optional<VoiceList::Selection> VoiceList::currentEntry() const
{
    const auto number = m_list->highlightedValue();
    if (!number)
        return std::nullopt;
    const VoiceCatalogue::Entry& entry = m_catalogue.entry(*number);
    const VoiceCatalogue::Bank& bank = m_catalogue.banks()[entry.bankRow];
    return Selection{entry.voice, bank.lsb, bank.msb};
}

void VoiceList::showView(const Selection& selection)
{
    if (searchMode() == ByBank) {
        fillBankCombo();
        showBank(selection.voice, selection.lsb, selection.msb);
    } else {
        fillCategoryCombo();
        selectByVoice(selection.voice, selection.lsb, selection.msb);
    }
}

void VoiceList::fillBankCombo()
{
    m_groups->clear();
    for (const VoiceCatalogue::Bank& bank : m_catalogue.banks())
        m_groups->addItem(bank.name);
}

void VoiceList::showBank(int voice, int lsb, int msb)
{
    std::optional<int> bankRow = m_catalogue.findBank(lsb, msb);
    auto rows = bankRow ? m_catalogue.voicesOfBank(*bankRow) : std::vector<VListBox::Row>();
    // An unknown bank has no rows, so it ends here as well. Voice 40 of a bank with 30 rows
    // becomes voice 0 of bank row 0. With an empty catalogue the rows stay empty, and showRows()
    // disables OK.
    if (voice < 0 || voice >= std::ssize(rows)) {
        // A voice that is not listed gives way to the first of the first bank.
        bankRow = voice = 0;
        rows = m_catalogue.voicesOfBank(0);
    }
    selectRow(*m_groups, bankRow.value_or(0));
    showRows(rows, rows.empty() ? 0 : rows[voice].value);
}

void VoiceList::fillCategoryCombo()
{
    m_groups->clear();
    for (const Category& category : kCategories)
        m_groups->addItem(category.title);
}

void VoiceList::selectByVoice(int voice, int lsb, int msb)
{
    // An unknown voice falls back to entry 0, and the category of that entry is the one shown.
    const int entry = m_catalogue.findEntry(voice, lsb, msb).value_or(0);
    const QString code = m_catalogue.isEmpty() ? QString() : m_catalogue.entry(entry).category;
    const auto* const category =
        std::ranges::find_if(kCategories, [&](const Category& each) { return code == each.code; });
    // When no code matches, the search ends past the table and the difference is 17, which is
    // kNoCategory.
    showCategory(entry, static_cast<int>(category - std::begin(kCategories)));
}

void VoiceList::showCategory(int entry, int category)
{
    selectRow(*m_groups, category);
    const bool listed = category >= 0 && category < kNoCategory;
    // A place outside the table looks for the empty code, which matches the entries without a
    // category.
    showRows(m_catalogue.voicesOfCategory(listed ? kCategories[category].code : ""), entry);
}

void VoiceList::showRows(const std::vector<VListBox::Row>& rows, int entry)
{
    m_list->setRows(rows, entry);
    m_ok->setEnabled(!rows.empty());
    // setRows() emits nothing, so the new highlight is selected here. An empty list selects
    // nothing.
    setupAudition();
}
