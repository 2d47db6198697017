/*
 * Binds three notifiers to a part's program and bank parameters, and turns their values into texts
 * through the host's voice data. Call watch first: the text methods dereference the notifiers
 * without a check.
 */
#include "addons/common/panel/part_voice.h"

#include "include/kestra_voice_data.h"
#include "widgets/binding.h"

#include <algorithm>

void PartVoice::watch(IMemAPI& api, QObject& receiver, int part)
{
    static constexpr std::array<const char*, ParameterCount> kAddresses{
        "FEkMixPart/kPartPrgNo", "FEkMixPart/kPartBankSelLSB", "FEkMixPart/kPartBankSelMSB"};

    // Destroys the notifiers of an earlier call, so the receiver does not get its slot called
    // twice for one write.
    m_notifiers = {};
    for (std::size_t each = 0; each < m_notifiers.size(); ++each) {
        auto& notifier = m_notifiers[each];
        notifier = std::make_unique<CSimpleNotifier>(&receiver);
        // The slot may already run in here, while later entries are still null. isWatching stays
        // false until the last of the three is ready, so a slot that asks it first is spared the
        // null pointers.
        CSimpleNotifier::Create(api, &receiver, kAddresses[each], part, SLOT(voicesChanged(int)),
                                notifier.get());
        notifier->setAlwaysUpdate(true);
    }
}

bool PartVoice::isWatching() const
{
    return std::ranges::all_of(m_notifiers, [](const auto& each) { return each && each->readyMemAPI(); });
}

QString PartVoice::name() const
{
    return text(Program, TextKind::VoiceName);
}

QString PartVoice::shortBankName() const
{
    return text(BankLsb, TextKind::ShortBankName);
}

QString PartVoice::category() const
{
    const CSimpleNotifier& program = *m_notifiers[Program];
    auto* const voices = dynamic_cast<IKestraVoiceData*>(program.memAPI()->MAPI_qself());
    QString category;
    // For a bank that is not listed, `bankTableID` names the first one.
    if (voices && !shortBankName().isEmpty()) {
        voices->voiceNameCategory(static_cast<short>(voices->bankTableID(program.c)),
                                  static_cast<short>(program.getValue()), category);
    }
    return category;
}

QString PartVoice::text(Parameter parameter, int kind) const
{
    const CSimpleNotifier& notifier = *m_notifiers[parameter];
    return widgets::tableText(notifier, kind, notifier.getValue());
}
