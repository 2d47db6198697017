// Banks, stored voices and trying them out.

#include "console/service/kestra_mem_api.h"
#include "console/service/kestra_mem_api_qobject.h"
#include "include/mem_api_lock.h"

QString KestraIMemAPIQObject::bankName(short bank)
{
    const MemAPILock lock(&m_server);
    return memory().bankName(bank);
}

int KestraIMemAPIQObject::bankType(short bank)
{
    const MemAPILock lock(&m_server);
    return memory().bankType(bank);
}

QString KestraIMemAPIQObject::shortBankName(int msb, int lsb)
{
    const MemAPILock lock(&m_server);
    return memory().shortBankName(msb, lsb).value_or(QString());
}

bool KestraIMemAPIQObject::isBankEditable(short bank)
{
    const MemAPILock lock(&m_server);
    return memory().isBankEditable(bank);
}

QString KestraIMemAPIQObject::nthDisplayBank(short n, short& bank, short& msb, short& lsb)
{
    const MemAPILock lock(&m_server);
    const auto listed = memory().nthDisplayBank(n).value_or(CVoiceBanks::BankInfo());
    bank = static_cast<short>(listed.table);
    msb = static_cast<short>(listed.msb);
    lsb = static_cast<short>(listed.lsb);
    return listed.kind == CVoiceBanks::BankInfo::kInVoiceMemory ? bankName(bank) : listed.name;
}

int KestraIMemAPIQObject::bankTableID(int part)
{
    const MemAPILock lock(&m_server);
    return memory().bankTableID(part).value_or(0);
}

QString KestraIMemAPIQObject::importBankName(ImportHandle, short bank)
{
    return isBankEditable(bank) ? bankName(bank) : QString();
}

int KestraIMemAPIQObject::importBankType(ImportHandle, short bank)
{
    return isBankEditable(bank) ? bankType(bank) : CSynthMemory::kNoVoiceType;
}

QString KestraIMemAPIQObject::voiceName(short bank, short voice)
{
    const MemAPILock lock(&m_server);
    return memory().voiceName(bank, voice).value_or(QString());
}

QString KestraIMemAPIQObject::voiceNameCategory(short bank, short voice, QString& category)
{
    const MemAPILock lock(&m_server);
    const auto texts = memory().voiceNameCategory(bank, voice).value_or(CSynthMemory::NameAndCategory());
    category = texts.category;
    return texts.name;
}

QString KestraIMemAPIQObject::voiceNameAndCategory(short msb, short lsb, short voice, QString& category)
{
    const MemAPILock lock(&m_server);
    const auto bank = memory().banks().findBank(msb, lsb);
    if (bank && bank->kind == CVoiceBanks::BankInfo::kInVoiceMemory)
        return voiceNameCategory(static_cast<short>(bank->table), voice, category);
    category = QString();
    return bank && voice >= 0 ? memory().multiMap().styleText(bank->table, voice) : QString();
}

void KestraIMemAPIQObject::setVoiceName(short bank, short voice, const QString& name)
{
    const MemAPILock lock(&m_server);
    memory().setVoiceName(bank, voice, name);
}

bool KestraIMemAPIQObject::initVoice(short bank, short voice)
{
    const MemAPILock lock(&m_server);
    return memory().voiceMap().initVoice(bank, voice);
}

bool KestraIMemAPIQObject::moveVoices(short bank, short from, short to, short count)
{
    const MemAPILock lock(&m_server);
    if (!memory().moveVoices(bank, from, from + count - 1, to))
        return false;
    NotifyAll();
    return true;
}

void KestraIMemAPIQObject::getVoiceParameterData()
{
    const MemAPILock lock(&m_server);
    memory().getVoiceParameterData();
}

void KestraIMemAPIQObject::resetVoiceParameterData()
{
    const MemAPILock lock(&m_server);
    memory().resetVoiceParameterData();
    NotifyAll();
}

void KestraIMemAPIQObject::deleteVoiceParameterData()
{
    const MemAPILock lock(&m_server);
    memory().deleteVoiceParameterData();
}

bool KestraIMemAPIQObject::setMonitorVoice(int bank, int voice, ImportHandle import, bool force)
{
    const MonitoredVoice chosen{bank, voice, import};
    const bool same = std::exchange(m_monitored, chosen) == chosen;
    return (force || !same) && bank != MonitoredVoice::kNoBank;
}

void KestraIMemAPIQObject::getMonitorVoice(int& bank, int& voice, ImportHandle& import)
{
    bank = m_monitored.bank;
    voice = m_monitored.voice;
    import = m_monitored.import;
}

void KestraIMemAPIQObject::suppressMIDI(bool on)
{
    m_midiSuppressions += on ? 1 : -1;
    if (m_midiSuppressions >= 0)
        memory().voiceMap().setSuppressMidi(m_midiSuppressions > 0);
}
