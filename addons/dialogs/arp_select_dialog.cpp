/*
 * Lists the values of one parameter by bank. A bank chosen in the combo box goes through
 * selectBank() to updateList(), which sorts the value into preset, user or no type and shows the
 * matching rows. The four range methods get their numbers from limit(), so one dialog serves both
 * arpeggios and phrases.
 */
#include "addons/dialogs/arp_select_dialog.h"

#include <QComboBox>

namespace {

constexpr QSize kFirstSize{274, 328};

constexpr int kPresetBank = 0;
constexpr int kUserBank = 1;

constexpr int kFirstPresetType = 0;
constexpr int kLastPresetType = 0x6FA;
constexpr int kFirstUserType = 0x2000;
constexpr int kLastUserType = 0x20FF;
constexpr int kNoType = 0x3FFF;

} // namespace

ArpSelectDialog::ArpSelectDialog(QWidget* parent)
    : ValueListDialog(parent, "ArpSelectDialog", "ArpListBox")
{
    connect(&bankCombo(), &QComboBox::activated, this, &ArpSelectDialog::selectBank);
    languageChange();
}

void ArpSelectDialog::languageChange()
{
    setTexts("ArpSelectDialog", "Arp Select");
}

void ArpSelectDialog::execute()
{
    // Read here and not in the constructor, where the virtual call would still reach this class's
    // own empty caption.
    setWindowTitle(listCaption());
    browse(kFirstSize);
}

void ArpSelectDialog::selectBank(int bankNo)
{
    // For arpeggios, bank 0 gives 0 and bank 1 gives 0x2000; another bank gives the no-type value.
    updateList(bankNo == kPresetBank ? presetMin() : bankNo == kUserBank ? userMin() : kNoType);
}

void ArpSelectDialog::updateList(int arpType)
{
    const auto target = parameter();
    if (!target)
        return;

    // Tested first, because for phrases the user range is the same and the preset rows must win.
    const bool preset = arpType >= presetMin() && arpType <= presetMax();
    if (!preset && arpType >= userMin() && arpType <= userMax()) {
        std::vector<VListBox::Row> rows;
        // Numbered from 1: 0x2000 becomes User 1 and 0x20FF becomes User 256.
        for (int type = userMin(); type <= userMax(); ++type)
            rows.push_back({tr("User ") + QString::number(type - userMin() + 1), type});
        selectRow(bankCombo(), kUserBank);
        showRows(rows, arpType);
    } else if (!preset && arpType == kNoType) {
        showRows({{tr("No Type"), kNoType}}, kNoType);
    } else {
        // Also taken by a value outside the known ranges, such as 0x1000 for arpeggios.
        selectRow(bankCombo(), kPresetBank);
        showRows(target->rows(presetMin(), presetMax()), arpType);
    }
}

std::optional<ListParameter> ArpSelectDialog::parameter() const
{
    return ListParameter::resolve(memoryAPI(), parameterPath());
}

int ArpSelectDialog::limit(int ofArpeggios, int (ListParameter::*ofPhrases)() const) const
{
    if (listType() == ListType::Arpeggios)
        return ofArpeggios;
    const auto target = parameter();
    return target ? std::invoke(ofPhrases, *target) : 0;
}

int ArpSelectDialog::presetMin() const
{
    return limit(kFirstPresetType, &ListParameter::minimum);
}

int ArpSelectDialog::presetMax() const
{
    return limit(kLastPresetType, &ListParameter::maximum);
}

int ArpSelectDialog::userMin() const
{
    return limit(kFirstUserType, &ListParameter::minimum);
}

int ArpSelectDialog::userMax() const
{
    return limit(kLastUserType, &ListParameter::maximum);
}
