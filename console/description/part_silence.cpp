/*
 * Reads which parts can be soloed or muted, and the address that belongs to each listed part.
 * Without the section the result is empty.
 */
#include "console/description/part_silence.h"

#include "console/description/definition_file.h"
#include "console/description/midi_format.h"

PartSilence readPartSilence(const DefinitionFile& file, const CMidiFormat& formats)
{
    const auto section = file.findSection("solo_mute_info");
    if (!section)
        return {};

    const int parts = section->count();
    // A mode that is switched off gets flags for 0 parts.
    const auto flags = [&](const char* mode) { return PartFlags(section->number(mode) != 0 ? parts : 0); };
    PartSilence silence{flags("solo_mode"), flags("mute_mode"), section->number("midi_format"), {}};

    const int addressLength = formats.addressLength(silence.type);
    // A length of 0 means that the type has no parameter change to send.
    require(addressLength != 0, "midi_format");
    for (int part = 0; part < parts; ++part) {
        if (auto item = section->findRecord(part))
            silence.addresses.push_back(item->address(addressLength));
    }
    return silence;
}
