/*
 * Reads the message layouts of a map from its definition file and hands them out by index. `load`
 * fills the list of formats first and then the types, whose rows refer to formats by number.
 * Lookups go from a type through one of its roles to a format and give null when a step fails.
 */
#include "console/description/midi_format.h"

#include "console/description/definition_file.h"
#include "console/description/indexing.h"

namespace {

constexpr int kMaxPosition = 255;
constexpr int kByteCountLength = 2;

int position(int value)
{
    return requireRange(value, MIDI_FRMT::kAbsent, kMaxPosition, "position in a message");
}

MIDI_FRMT readFormat(const DefinitionSection& section)
{
    MIDI_FRMT format;
    format.kind = static_cast<MIDI_FRMT::Kind>(section.number("midi_type"));

    DefinitionRecord layout = section.record("midi_format");
    const int templateLength = layout.number();
    // The record is read in sequence: its first number says how many template bytes follow.
    format.templateBytes = layout.bytes(templateLength);

    format.deviceNumberPosition = position(section.number("device_num_pos"));
    format.byteCountPosition = position(section.number("byte_count_pos"));
    format.addressPosition = position(section.number("adrs_pos"));
    format.addressLength = requireRange(section.number("adrsLen"), 0, Address::kMaxLength, "adrsLen");

    DefinitionRecord checksum = section.record("checksum");
    format.checksumStart = position(checksum.number());
    // Kept, as are the two after it: nothing relies on them.
    format.checksumExtra = checksum.looseNumber();

    format.header = section.looseNumber("header");
    format.modifyFlag = section.looseNumber("modify_flag");
    format.dataPosition = position(section.numberOr("data_pos", 0));
    format.dataLengthStatus = section.numberOr("data_len_status", 0);
    format.dataStatus = section.numberOr("data_status", 0);
    format.dataOffset = section.numberOr("data_offset", 0);

    using enum MIDI_FRMT::Kind;
    // The channel kinds do not use these positions, so their formats load even when the positions
    // do not fit together.
    if (format.kind == SystemExclusive || format.kind == SystemExclusiveWithRule)
        require(format.fitsSystemExclusive(), "template positions");
    return format;
}

} // namespace

bool MIDI_FRMT::fitsSystemExclusive() const
{
    // With the address at position 5, a byte count at 3 fills bytes 3 and 4 and fits, while one at
    // 4 would run into the address. The checksum may start as late as the first data byte, which
    // keeps its start inside a message without data.
    return std::ssize(templateBytes) <= addressPosition && deviceNumberPosition >= 0
           && deviceNumberPosition < addressPosition
           && (byteCountPosition == kAbsent || byteCountPosition + kByteCountLength <= addressPosition)
           && checksumStart <= addressPosition + addressLength;
}

bool CMidiFormat::load(const QString& path)
{
    *this = {};
    return tryLoad([&] {
        const DefinitionFile file(path);
        for (const DefinitionSection& section : file.sectionsListedIn("midi_format_list"))
            m_formats.push_back(readFormat(section));

        // A type may lack a kind of message, but not name a format beyond the list.
        const auto formatIndex = [&](DefinitionRecord& row) {
            // Needs the complete list of formats. With four of them the range is -1 to 3; with
            // none, only -1 passes.
            return requireRange(row.number(), MIDI_FRMT::kAbsent, static_cast<int>(m_formats.size()) - 1,
                                "format");
        };
        // Braces evaluate their contents from left to right, so the four reads take the row's
        // numbers in the order of the fields of `MIDI_TYPE`.
        for (DefinitionRecord& row : file.section("midi_format").records())
            m_types.push_back({formatIndex(row), row.number(), formatIndex(row), formatIndex(row)});
    });
}

const MIDI_TYPE* CMidiFormat::type(int index) const
{
    return elementAt(m_types, index);
}

const MIDI_FRMT* CMidiFormat::format(int index) const
{
    return elementAt(m_formats, index);
}

const MIDI_FRMT* CMidiFormat::formatOf(int typeIndex, int MIDI_TYPE::*role) const
{
    const MIDI_TYPE* found = type(typeIndex);
    return found ? format(found->*role) : nullptr;
}

int CMidiFormat::addressLength(int typeIndex) const
{
    // A known type without a parameter change also gives 0.
    const MIDI_FRMT* change = formatOf(typeIndex, &MIDI_TYPE::parameterChange);
    return change ? change->addressLength : 0;
}
