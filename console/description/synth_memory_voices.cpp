// Banks, stored voices and their names.

#include "console/description/multi_addresses.h"
#include "console/description/synth_memory.h"
#include "console/description/vce_mem.h"
#include "console/description/voice_payload.h"
#include "console/description/voice_texts.h"
#include "console/service/bulk.h"

CSynthMemory::BankSelect CSynthMemory::bankOfPart(int part) const
{
    return {value(multi::ofPart(part, multi::kBankMsb)), value(multi::ofPart(part, multi::kBankLsb))};
}

std::optional<QString> CSynthMemory::partBankText(int part, int voice) const
{
    const auto [msb, lsb] = bankOfPart(part);
    return bankText(msb, lsb, voice);
}

std::optional<QString> CSynthMemory::partVoiceName(int part, int voice) const
{
    const auto [msb, lsb] = bankOfPart(part);
    return m_banks.voiceName(msb, lsb, voice);
}

std::optional<QString> CSynthMemory::partShortBankName(int part) const
{
    const auto [msb, lsb] = bankOfPart(part);
    return shortBankName(msb, lsb);
}

std::optional<int> CSynthMemory::bankTableID(int part) const
{
    const auto [msb, lsb] = bankOfPart(part);
    return m_banks.bankTable(msb, lsb);
}

std::optional<QString> CSynthMemory::bankText(int msb, int lsb, int voice) const
{
    return m_banks.voiceText(msb, lsb, voice);
}

std::optional<QString> CSynthMemory::shortBankName(int msb, int lsb) const
{
    return m_banks.shortBankName(msb, lsb);
}

std::optional<CVoiceBanks::BankInfo> CSynthMemory::nthDisplayBank(int n) const
{
    auto bank = m_banks.bankAt(n);
    if (bank && bank->kind != CVoiceBanks::BankInfo::kListedByName)
        bank->name = bank->shortName;
    return bank;
}

std::optional<QString> CSynthMemory::voiceName(int category, int voice) const
{
    return voiceListText(*m_voiceMap, category, voice);
}

std::optional<CSynthMemory::NameAndCategory> CSynthMemory::voiceNameCategory(int category, int voice) const
{
    const auto name = voiceRowText(*m_voiceMap, category, voice, VoiceRow::Name);
    const auto kind = voiceRowText(*m_voiceMap, category, voice, VoiceRow::Category);
    if (!name || !kind)
        return std::nullopt;
    return NameAndCategory{*name, *kind};
}

void CSynthMemory::setVoiceName(int category, int voice, const QString& name)
{
    QString sendable = name;
    std::ranges::replace_if(
        sendable, [](QChar c) { return c.unicode() > kLastDataByte; }, QChar(u'?'));
    m_voiceMap->setVoiceName(category, voice, sendable);
}

QString CSynthMemory::bankName(int category) const
{
    const auto info = m_voiceMap->categoryInfo(category);
    return info ? info->name : QString();
}

bool CSynthMemory::isBankEditable(int category) const
{
    const auto info = m_voiceMap->categoryInfo(category);
    return info && info->edit != 0;
}

int CSynthMemory::bankType(int category) const
{
    const auto info = m_voiceMap->categoryInfo(category);
    return info ? info->voiceType : kNoVoiceType;
}

std::optional<QString> CSynthMemory::requestName(int n) const
{
    const auto locked = m_voiceMap->lock();
    const CBulk& bulk = m_voiceMap->bulk();
    return n >= 0 && n < bulk.bulkRequestCount() ? std::optional(bulk.bulkOutName(n)) : std::nullopt;
}

std::optional<QString> CSynthMemory::userBankName(int n) const
{
    const auto locked = m_voiceMap->lock();
    const CBulk& bulk = m_voiceMap->bulk();
    return n >= 0 && n < bulk.bulkOutCount() ? std::optional(bulk.bulkOutName(n)) : std::nullopt;
}

bool CSynthMemory::loadToEditBuffer(int category, int voice)
{
    const auto locked = m_voiceMap->lock();
    if (!m_voiceMap->loadVoiceToEditBuffer(category, voice))
        return false;
    m_voiceMap->bulk().setEditBufferSource({bankType(category), category, voice});
    return true;
}

bool CSynthMemory::storeEditBuffer(int category, int voice)
{
    return m_voiceMap->storeEditBuffer(category, voice);
}

bool CSynthMemory::moveVoices(int category, int first, int last, int target)
{
    const auto info = m_voiceMap->categoryInfo(category);
    if (!info || first < 0 || last < first || last >= info->voiceCount
        || target > info->voiceCount - (last - first))
        return false;
    return m_voiceMap->moveVoices(category, first, target, last - first + 1);
}

std::optional<QByteArray> CSynthMemory::getVoiceData(int category, int first, int last) const
{
    if (last < first)
        return std::nullopt;

    const auto locked = m_voiceMap->lock();
    Bytes voices;
    for (int voice = first; voice <= last; ++voice) {
        const auto bytes = m_voiceMap->voiceBytes(category, voice);
        if (!bytes)
            return std::nullopt;
        voices.insert(voices.end(), bytes->begin(), bytes->end());
    }
    return VoiceClipboardPayload{category, first, last, voices}.write();
}

bool CSynthMemory::setVoiceData(int category, int voice, const QByteArray& payload)
{
    const auto locked = m_voiceMap->lock();
    const auto copied = VoiceClipboardPayload::read(asBytes(payload));
    const auto target = m_voiceMap->voiceBytes(category, voice);
    if (!copied || !target || copied->voices.size() != copied->count() * target->size()
        || !fitsMessage(copied->voices))
        return false;

    const std::size_t size = target->size();
    const int count = std::min(copied->count(), m_voiceMap->categoryRecord(category)->voiceCount - voice);
    for (int n = 0; n < count; ++n)
        m_voiceMap->setVoiceBytes(category, copied->voices.subspan(n * size, size), category, voice + n);
    return true;
}

std::optional<Bytes> CSynthMemory::importCategory(int category) const
{
    const auto locked = m_voiceMap->lock();
    const auto image = m_voiceMap->initialVoiceImage(category);
    if (!image)
        return std::nullopt;
    return Bytes(image->begin(), image->end());
}

void CSynthMemory::getVoiceParameterData()
{
    const auto locked = m_multiMap->lock();
    if (Bytes image; m_multiMap->voiceMemory().editBufferImage(multi::kCategory, image))
        m_multiMap->keepImage(std::move(image));
}

void CSynthMemory::resetVoiceParameterData()
{
    CPrmCtrl& map = *m_multiMap;
    const auto locked = map.lock();
    map.voiceMemory().setEditBufferImage(multi::kCategory, map.takeKeptImage());
    for (int part = 0; part < multi::kPartCount; ++part) {
        map.armCopyResend();
        map.paramBytes(multi::kType, multi::ofPart(part, multi::kProgram));
    }
    map.disarmCopyResend();
}

void CSynthMemory::deleteVoiceParameterData()
{
    m_multiMap->keepImage({});
}
