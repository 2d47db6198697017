/*
 * Turns the sections of a map's definition file into one `MapSettings` value. The common settings
 * are read first, because their mode numbers decide whether the voice mode and part mode sections
 * are read at all. The sections sought with `findSection` are optional, and an absent one leaves
 * its settings at their defaults. Assign rules take a second step: one section lists their names,
 * and each name leads to a section of its own.
 */
#include "console/description/map_settings.h"

#include "console/description/address_fields.h"
#include "console/description/definition_file.h"

namespace {

// The common settings, the voice and part modes, the disabled commands and the save settings are kept for
// their own sake, and nothing relies on them: their numbers are read loosely.

std::uint8_t lowByte(const DefinitionSection& section, const DefinitionKey& key)
{
    // Only the low 8 bits are kept: 300 becomes 44.
    return static_cast<std::uint8_t>(section.looseNumber(key));
}

void readCommon(const DefinitionSection& section, MapSettings& settings)
{
    settings.editMode = section.looseNumber("edit_mode");
    settings.initialFile = QString::fromLatin1(section.findValue("init_file").value_or(QByteArray()));
    settings.partMode = section.looseNumberOr("part_mode", 0);
    settings.storeMode = section.looseNumberOr("store_mode", 0);
    settings.voiceMode = section.looseNumberOr("voice_mode", 0);
    // The two numbers are taken in the order they stand in the record, which the braces guarantee.
    // An absent record leaves the pair unchanged.
    if (auto pair = section.findRecord("lib_mode"))
        settings.libraryMode = {pair->looseNumber(), pair->looseNumber()};
    if (auto pair = section.findRecord("initial_edit"))
        settings.initialEdit = {pair->looseNumber(), pair->looseNumber()};
}

MapSettings::VoiceMode readVoiceMode(const DefinitionSection& section)
{
    DefinitionRecord format = section.record("midi_format");
    // The record begins with the number of message bytes that follow, so this must be read before
    // them.
    const int length = format.number();
    return {format.bytes(length), section.looseNumber("data_pos"), lowByte(section, "mode_on"),
            lowByte(section, "mode_off")};
}

Bytes readCodes(const DefinitionSection& section, const char* countKey, const char* itemPrefix)
{
    Bytes codes;
    // No count means no codes. An absent item still adds a 0, so the list is as long as the count
    // says.
    for (int item = 0, count = section.has(countKey) ? section.count(countKey) : 0; item < count; ++item)
        codes.push_back(static_cast<std::uint8_t>(section.looseNumberOr({itemPrefix, item}, 0)));
    return codes;
}

MapSettings::VoiceNameRules readVoiceNameRules(const DefinitionSection& section)
{
    return {static_cast<char>(section.numberOr("terminator", ' ')), readCodes(section, "invalid_num", ""),
            readCodes(section, "invalid_head_num", "head")};
}

MapSettings::PartMode readPartMode(const DefinitionSection& section, const CMidiFormat& formats)
{
    MapSettings::PartMode mode{lowByte(section, "part_max"),
                               lowByte(section, "board_max"),
                               section.looseNumberOr("automatic_midi_ch", 0),
                               section.looseNumber("data_pos"),
                               section.looseNumber("data_status"),
                               section.looseNumber("waitTime"),
                               {}};
    for (DefinitionRecord& row : section.records())
        mode.assignments.push_back(
            {readTypedAddress(row, formats), row.bytes(row.lowByte()), row.atEnd() ? -1 : row.looseNumber()});
    return mode;
}

ASSIGN_RULE_DATA readAssignRule(const DefinitionFile& file, const QByteArray& name)
{
    ASSIGN_RULE_DATA rule{QString::fromLatin1(name), {}};
    const auto section = file.findSection(name);
    // A listed rule without a section still yields an empty rule. Leaving it out would shift the
    // later ones, and rules are looked up by their position.
    if (!section)
        return rule;

    ASSIGN_RULE_INFO latest; // An absent row repeats the one before it.
    // With a count of 5 and only rows 0 and 3 present, the rule gets rows 0, 0, 0, 3, 3. Absent
    // rows before the first present one get the default values.
    for (int item = 0, count = section->count(); item < count; ++item) {
        if (auto row = section->findRecord(item))
            latest = {row->number(), static_cast<ASSIGN_RULE_INFO::Kind>(row->number())};
        rule.rows.push_back(latest);
    }
    return rule;
}

} // namespace

MapSettings readMapSettings(const DefinitionFile& file, const CMidiFormat& formats)
{
    MapSettings settings;
    readCommon(file.section("common_info"), settings);
    // A mode number of 0 leaves the record at its defaults, and the file's section for it is not
    // looked up.
    if (settings.voiceMode != 0)
        settings.voiceModeRecord = readVoiceMode(file.section("voice_mode"));
    if (settings.partMode != 0)
        settings.partModeRecord = readPartMode(file.section("part_mode"), formats);
    if (const auto section = file.findSection("voice_name_info"))
        settings.voiceNames = readVoiceNameRules(*section);
    if (const auto section = file.findSection("disable_cmd")) {
        for (DefinitionRecord& item : section->records())
            settings.disabledCommands.push_back(item.looseNumber());
    }
    if (const auto section = file.findSection("AssignRule")) {
        for (const QByteArray& name : section->items())
            settings.assignRules.push_back(readAssignRule(file, name));
    }
    if (const auto section = file.findSection("save_info")) {
        settings.customMode = section->looseNumber("custom_mode") != 0;
        settings.saveMode = section->looseNumber("save_mode");
    }
    return settings;
}
