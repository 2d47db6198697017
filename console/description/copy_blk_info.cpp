#include "console/description/copy_blk_info.h"

#include "console/description/definition_file.h"
#include "console/description/indexing.h"
#include "console/description/midi_format.h"

namespace {

std::vector<COPY_BLK_ADRS> readTriggers(const DefinitionSection& section, const CMidiFormat& formats)
{
    const int triggerCount = section.count("trigger_size");
    const int blockCount = section.count("blk_size");

    std::vector<COPY_BLK_ADRS> triggers(triggerCount);
    for (int index = 0; COPY_BLK_ADRS & trigger : triggers) {
        trigger.trigger = section.looseNumber({"trigger", index++});
        for (int block = 0; block < blockCount; ++block) {
            DefinitionRecord row = section.record(block);
            trigger.blocks.push_back(readTypedAddress(row, formats));
        }
    }
    return triggers;
}

COPY_BLK_INFO readEntry(const DefinitionSection& section, const CMidiFormat& formats)
{
    const auto optionalAddresses = [&](const char* key) {
        auto record = section.findRecord(key);
        return record ? AddressQuad::read(*record, formats.addressLength(0)) : AddressQuad();
    };

    // All but the memory size and offset are kept, and nothing relies on them: their numbers are read
    // loosely.
    COPY_BLK_INFO entry;
    if (auto record = section.findRecord("EmptyVoice"))
        entry.emptyVoice = {record->looseLowByte(), record->looseLowByte(), record->looseLowByte()};
    entry.voiceMsb = optionalAddresses("VoiceMSB");
    entry.voiceLsb = optionalAddresses("VoiceLSB");
    entry.voiceProgram = optionalAddresses("VoicePC");
    entry.trigger = optionalAddresses("Trigger");
    entry.triggers = readTriggers(section, formats);
    if (section.has("MemoryMaxSize")) {
        entry.memorySize = section.number("MemoryMaxSize");
        entry.memoryOffset = section.numberOr("MemoryOffsetSize", 0);
        entry.checkAddresses = optionalAddresses("MemoryCheckAddress");
        entry.memoryAddresses = optionalAddresses("MemoryAddress");
        if (auto record = section.findRecord("MemoryBlock"))
            entry.memoryBlock = readTypedAddress(*record, formats);
    }
    entry.parameterUpdate = section.looseNumberOr("param_update", 0);
    return entry;
}

} // namespace

bool CCopyBlkInfo::load(const QString& path)
{
    clear();
    tryLoad([&] {
        const DefinitionFile file(path);
        while (loadEntry(file, static_cast<int>(m_entries.size()))) {
        }
    });
    return true;
}

bool CCopyBlkInfo::loadEntry(const DefinitionFile& file, int entry)
{
    const QByteArray name = "PrmCopyInfo" + QByteArray::number(entry);
    return m_formats && tryLoad([&] { m_entries.push_back(readEntry(file.section(name), *m_formats)); });
}

int CCopyBlkInfo::memoryOffset(int entry) const
{
    const COPY_BLK_INFO* found = elementAt(m_entries, entry);
    return found ? found->memoryOffset : 0;
}
