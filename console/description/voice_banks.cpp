#include "console/description/voice_banks.h"

#include "console/description/conversions.h"
#include "console/description/definition_file.h"
#include "console/description/indexing.h"
#include "console/description/voice_texts.h"
#include "platform/status.h"

namespace {

constexpr const char* kBankListFile = "KVEDITOR/Marlo/parts.ini";
constexpr qsizetype kFieldCount = 6;
constexpr int kNumberWidth = 3;

std::optional<CVoiceBanks::BankInfo> bankOf(const QByteArray& item)
{
    const QStringList fields = QString::fromLatin1(item).split(u',', Qt::SkipEmptyParts);
    if (fields.size() < kFieldCount)
        return std::nullopt;
    return CVoiceBanks::BankInfo{fields[0].toInt(), fields[1],         fields[2],
                                 fields[3].toInt(), fields[4].toInt(), fields[5].toInt()};
}

auto selectedBy(int msb, int lsb)
{
    return [=](const CVoiceBanks::BankInfo& bank) { return bank.msb == msb && bank.lsb == lsb; };
}

} // namespace

bool CVoiceBanks::load(const CPrmCtrl& voiceMap, const QString& folder)
{
    m_voiceMap = &voiceMap;
    return tryLoad([&] {
        const DefinitionFile file(pathBelow(folder.isEmpty() ? libraryDir() : folder, kBankListFile));
        const DefinitionSection list = file.section("VoiceSelectType0");
        const int items = list.count("CategoryNum");
        clear();
        for (int item = 1; item <= items; ++item) {
            if (const auto bank = bankOf(list.findValue(item).value_or(QByteArray())))
                m_banks.push_back(*bank);
        }
    });
}

std::optional<CVoiceBanks::BankInfo> CVoiceBanks::bankAt(int n) const
{
    const BankInfo* bank = elementAt(m_banks, n);
    return bank ? std::optional(*bank) : std::nullopt;
}

std::optional<CVoiceBanks::BankInfo> CVoiceBanks::findBank(int msb, int lsb) const
{
    const auto found = std::ranges::find_if(m_banks, selectedBy(msb, lsb));
    return found == m_banks.end() ? std::nullopt : std::optional(*found);
}

std::optional<int> CVoiceBanks::bankTable(int msb, int lsb) const
{
    const auto bank = findBank(msb, lsb);
    return bank ? std::optional(bank->table) : std::nullopt;
}

std::optional<QString> CVoiceBanks::shortBankName(int msb, int lsb, int* position) const
{
    const auto found = std::ranges::find_if(m_banks, selectedBy(msb, lsb));
    const bool listed = found != m_banks.end();
    setOptional(position, listed ? static_cast<int>(found - m_banks.begin()) : 0);
    return listed ? std::optional(found->shortName) : std::nullopt;
}

int CVoiceBanks::categoryKind(int msb, int lsb) const
{
    const auto table = bankTable(msb, lsb);
    const auto category = table ? m_voiceMap->categoryInfo(*table) : std::nullopt;
    return category ? category->voiceCount : 0;
}

std::optional<QString> CVoiceBanks::voiceText(int msb, int lsb, int voice) const
{
    const auto bank = findBank(msb, lsb);
    if (!bank || voice < 0)
        return std::nullopt;
    if (bank->kind == BankInfo::kInVoiceMemory)
        return voiceListText(*m_voiceMap, bank->table, voice);
    return QString::number(qint64{voice} + 1).rightJustified(kNumberWidth) + u' '
           + m_voiceMap->styleText(bank->table, voice);
}

std::optional<QString> CVoiceBanks::voiceName(int msb, int lsb, int voice) const
{
    const auto table = bankTable(msb, lsb);
    return table ? voiceRowText(*m_voiceMap, *table, voice, VoiceRow::Name) : std::nullopt;
}
