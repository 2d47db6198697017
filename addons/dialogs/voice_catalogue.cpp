/*
 * Reads the banks and voices of a device once into flat tables, which the lookups and row lists
 * then share. The constructor goes through the banks in display order up to the first without a
 * name. An entry's number is its index in m_entries, so numbers held by a list are meaningful only
 * until the catalogue is replaced.
 */
#include "addons/dialogs/voice_catalogue.h"

#include "addons/dialogs/support.h"

namespace {

constexpr short kVoicesPerBank = 128;

} // namespace

VoiceCatalogue::VoiceCatalogue(IMemAPI& api, int part)
{
    IKestraVoiceData* const voices = voiceDataOf(&api);
    if (!voices)
        return;

    for (short row = 0;; ++row) {
        short bank = 0;
        short msb = 0;
        short lsb = 0;
        const QString name = voices->nthDisplayBank(row, bank, msb, lsb);
        if (name.isEmpty())
            return;
        // Banks and short names grow together and no row is skipped, so an entry's bankRow indexes
        // both.
        m_banks.push_back({name, msb, lsb});
        m_shortNames.append(voices->shortBankName(msb, lsb));

        for (short voice = 0; voice < kVoicesPerBank; ++voice) {
            Entry entry{row, voice, {}, {}};
            voices->voiceNameCategory(bank, voice, entry.category);
            api.MAPI_valueText(static_cast<short>(part), TextKind::NumberedVoiceOfBank, &entry.text, nullptr,
                               voice, 0, lsb, msb);
            // Voices without text are left out, so an entry's number cannot be computed as bankRow
            // * 128 + voice; findEntry() has to search.
            if (!entry.text.isEmpty())
                m_entries.push_back(std::move(entry));
        }
    }
}

std::optional<int> VoiceCatalogue::findBank(int lsb, int msb) const
{
    const auto found =
        std::ranges::find_if(m_banks, [=](const Bank& bank) { return bank.lsb == lsb && bank.msb == msb; });
    return found != m_banks.end() ? std::optional(static_cast<int>(found - m_banks.begin())) : std::nullopt;
}

std::optional<int> VoiceCatalogue::findEntry(int voice, int lsb, int msb) const
{
    const auto bankRow = findBank(lsb, msb);
    // An unknown bank leaves bankRow empty, which equals no entry's row, so nothing is found.
    const auto found = std::ranges::find_if(
        m_entries, [&](const Entry& each) { return each.bankRow == bankRow && each.voice == voice; });
    return found != m_entries.end() ? std::optional(static_cast<int>(found - m_entries.begin()))
                                    : std::nullopt;
}

std::vector<VListBox::Row> VoiceCatalogue::voicesOfBank(int bankRow) const
{
    std::vector<VListBox::Row> rows;
    for (int number = 0; number < std::ssize(m_entries); ++number) {
        // Takes a voice only while its number equals the count of rows so far, so a row's position
        // is its voice number. With voices 0, 1 and 3, the first two are listed and 3 fails
        // against a count of 2. VoiceList::showBank() indexes the rows by voice and depends on
        // this.
        if (entry(number).bankRow == bankRow && entry(number).voice == std::ssize(rows))
            rows.push_back({entry(number).text, number});
    }
    return rows;
}

std::vector<VListBox::Row> VoiceCatalogue::voicesOfCategory(const QString& code) const
{
    std::vector<VListBox::Row> rows;
    for (int number = 0; number < std::ssize(m_entries); ++number) {
        if (const Entry& each = entry(number); each.category == code)
            rows.push_back({m_shortNames[each.bankRow] + '-' + each.text, number});
    }
    return rows;
}
