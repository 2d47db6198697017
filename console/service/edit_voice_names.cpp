/*
 * Reads and writes voice names through one notifier per character, ten for each of the three
 * types. The notifiers are made by observe, which has to come first: until then name answers
 * nothing, and setName finds no characters and writes nothing.
 */
#include "console/service/edit_voice_names.h"

#include "include/kestra_voice_data.h"
#include "memapi/simple_notifier.h"

namespace {

constexpr int kNameLength = 10;

/// By type; the character's number, from 1, completes the address.
constexpr const char* kNameAddresses[EditVoiceNames::kTypeCount] = {
    "00kNormalCommonExtra/kNrmComVoiceName",
    "00kDrumCommonExtra/kDrmComVoiceName",
    "00kPluginCommonExtra/kPlgComVoiceName",
};

} // namespace

void EditVoiceNames::observe(IMemAPI& api, QObject& receiver,
                             const std::array<const char*, kTypeCount>& members)
{
    // One list can stand for all three, because the loops below fill them together.
    if (!m_characters.front().empty())
        return;
    for (int number = 1; number <= kNameLength; ++number) {
        for (int type = 0; type < kTypeCount; ++type) {
            const QString address = kNameAddresses[type] + QString::number(number);
            m_characters[type].push_back(CSimpleNotifier::Create(api, &receiver, address, 0, members[type]));
        }
    }
}

const std::vector<CSimpleNotifier*>& EditVoiceNames::charactersOf(int type) const
{
    return m_characters[type >= 0 && type < kTypeCount ? type : IKestraVoiceData::kNormalVoice];
}

std::optional<QString> EditVoiceNames::name(int type) const
{
    const auto& characters = charactersOf(type);
    if (std::ssize(characters) < kNameLength)
        return std::nullopt;

    QString text;
    for (const CSimpleNotifier* character : characters) {
        const int code = character->getValue();
        // A zero or a missing value ends the name, and later characters are ignored.
        if (code == 0 || code == CSimpleNotifier::kNoValue)
            break;
        text += QLatin1Char(static_cast<char>(code));
    }
    return text;
}

void EditVoiceNames::setName(int type, const QString& name)
{
    // Padding with zeros clears what a longer name left behind: "Bell" writes four codes and six
    // zeros. A name of more than ten characters is not cut here, but the loop stops at the tenth
    // notifier.
    const QByteArray codes = name.toLatin1().leftJustified(kNameLength, '\0');
    // The cast keeps codes above 7F positive where char is signed: E9 is written as 233, not -23.
    for (qsizetype position = 0; CSimpleNotifier * character : charactersOf(type))
        character->setValue(static_cast<std::uint8_t>(codes[position++]));
}
