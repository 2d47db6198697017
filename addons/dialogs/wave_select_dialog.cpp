/*
 * Lists all values of a wave parameter, from its minimum to its maximum, for one element or drum
 * key.
 */
#include "addons/dialogs/wave_select_dialog.h"

namespace {

constexpr QSize kFirstSize{263, 344};
constexpr int kElementCount = 4;

} // namespace

WaveSelectDialog::WaveSelectDialog(QWidget* parent)
    : ValueListDialog(parent, "WaveSelectDialog", "WaveListBox")
{
    hideBanks();
    languageChange();
}

void WaveSelectDialog::languageChange()
{
    setTexts("WaveSelectDialog", "Wave Select");
}

void WaveSelectDialog::setElement(int element)
{
    // Elements 1 to 4 are kept as 0 to 3.
    if (element >= 1 && element <= kElementCount)
        m_elementOrKey = element - 1;
}

void WaveSelectDialog::execute()
{
    // An element set earlier wins over the drum key. The index must be known before browse(),
    // which resolves the parameter with it.
    if (IKestraVoiceData* const voices = voiceData(); voices && !m_elementOrKey)
        m_elementOrKey = voices->getCurrDrumKeyChannel();
    browse(kFirstSize);
}

void WaveSelectDialog::updateList(int waveType)
{
    if (const auto target = parameter())
        showRows(target->rows(target->minimum(), target->maximum()), waveType);
}

std::optional<ListParameter> WaveSelectDialog::parameter() const
{
    return ListParameter::resolve(memoryAPI(), parameterPath(), m_elementOrKey.value_or(0));
}
