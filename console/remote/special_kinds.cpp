/*
 * Reads and writes the display elements whose value is not simply that of their parameter. Both
 * entry points choose a handler by the reference's kind, and the handler fills in the value, the
 * text and the valid mark. Category elements step through a list of value ranges, the voice and
 * bank elements treat three parameters in a row as one choice, and the switch elements work on the
 * map's mask bits. The voice and bank kinds need the voice banks to have been set and answer false
 * until then.
 */
#include "console/remote/special_kinds.h"

#include "console/description/conversions.h"
#include "console/description/indexing.h"
#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"
#include "console/description/voice_banks.h"
#include "console/remote/map_access.h"

namespace {

constexpr int kMatchedBytes = 4;

void setShown(PARAM_REF& ref, int value)
{
    ref.value = value;
    ref.valid = true;
}

void setSwitch(PARAM_REF& ref, QString& text, bool on)
{
    // The value becomes 1 or 0, and the text is that digit.
    setShown(ref, on);
    text = QString::number(ref.value);
}

auto holding(int value)
{
    // Both ends belong to the row. The value is captured by copy, since the predicate is used
    // after this function has returned.
    return [value](const PARAM_SELECT_CATEGORY_DATA& row) {
        return value >= row.minimum && value <= row.maximum;
    };
}

} // namespace

SpecialKinds::SpecialKinds(CPrmCtrl& map, const CategoryLists& categories)
    : m_map(map)
    , m_categories(categories)
{}

bool SpecialKinds::readSpecialParam(PARAM_REF& ref, QString& text, TextLength length)
{
    switch (ref.kind) {
    case SpecialKind::Category:
        return categoryValueText(ref, text, length);
    case SpecialKind::ValueMatch:
        return readValueMatch(ref, text);
    case SpecialKind::VoiceSelect:
        return m_banks && readVoiceSelect(ref, text);
    case SpecialKind::BankSelect:
        return m_banks && readBankSelect(ref, text);
    // True means that the element is blanked and finished with; false leaves it to be handled as
    // an ordinary one. For a write the same answer keeps a blanked parameter from being edited.
    case SpecialKind::PartGate:
        return gateByPartParameter(ref);
    case SpecialKind::SwitchBit:
        return readSwitchBit(ref, text);
    default:
        return false;
    }
}

bool SpecialKinds::writeSpecialParam(PARAM_REF& ref, QString& text, TextLength length, WriteMode mode)
{
    switch (ref.kind) {
    case SpecialKind::Category:
        return stepCategoryValue(ref, text, length, mode);
    case SpecialKind::VoiceSelect:
        return m_banks && writeVoiceSelect(ref, text, mode);
    case SpecialKind::BankSelect:
        return m_banks && writeBankSelect(ref, text, mode);
    case SpecialKind::PartGate:
        return gateByPartParameter(ref);
    case SpecialKind::ValueMatch:
    case SpecialKind::SwitchBit:
        return writeSwitchBit(ref, text, mode);
    default:
        return false;
    }
}

bool SpecialKinds::categoryValueText(PARAM_REF& ref, QString& text, TextLength length) const
{
    const auto rows = categoriesOf(ref);
    const auto value = currentValue(m_map, ref);
    // A value that cannot be read is treated like one that no row holds, so beyond the next test
    // the value is known to exist.
    const auto row = value ? std::ranges::find_if(rows, holding(*value)) : rows.end();
    if (row == rows.end())
        return false;
    setShown(ref, *value);
    text = categoryText(*row, *value, length);
    return true;
}

bool SpecialKinds::stepCategoryValue(PARAM_REF& ref, QString& text, TextLength length, WriteMode mode)
{
    const auto rows = categoriesOf(ref);
    // There is no absolute write for a category. What remains is a step, or a reset, which takes
    // the minimum of the first row.
    if (rows.empty() || mode == WriteMode::Absolute)
        return false;

    auto row = rows.begin();
    int value = row->minimum;
    if (mode == WriteMode::Relative) {
        const auto current = currentValue(m_map, ref);
        row = current ? std::ranges::find_if(rows, holding(*current)) : rows.end();
        if (row == rows.end())
            return false;

        // A step of any size that leaves a row ends on the near end of the next.
        const qint64 target = qint64{*current} + ref.value;
        // The iterator is moved along with the value, because the text further down is taken from
        // the row it points to.
        if (target < row->minimum)
            value = row == rows.begin() ? row->minimum : (--row)->maximum;
        else if (target > row->maximum)
            value = row + 1 == rows.end() ? row->maximum : (++row)->minimum;
        else
            value = static_cast<int>(target);
    }

    if (!writeEncodedValue(m_map, ref, value))
        return false;
    // The step held in the reference is replaced by the value reached, and only after the write
    // was accepted.
    setShown(ref, value);
    text = categoryText(*row, value, length);
    return true;
}

std::span<const SpecialKinds::Category> SpecialKinds::categoriesOf(const PARAM_REF& ref) const
{
    const auto* rows = elementAt(m_categories, ref.argument);
    // The span refers to the category lists themselves, so they must outlive it. An argument
    // outside the lists gives an empty span.
    return rows ? std::span(*rows) : std::span<const Category>();
}

QString SpecialKinds::categoryText(const Category& category, int value, TextLength length) const
{
    return (length == TextLength::Long ? category.name : category.name2)
           + m_map.styleText(static_cast<std::int16_t>(category.dispStyle), value);
}

bool SpecialKinds::readValueMatch(PARAM_REF& ref, QString& text) const
{
    bool matched = false;
    for (int offset = 0; offset < kMatchedBytes && !matched; ++offset) {
        const auto bytes = m_map.readParamBytesAt(ref.midiFormat, ref.address, offset);
        // The element still counts as handled, but neither value nor valid mark is set.
        if (!bytes)
            return true;
        // The search ends at the first match: with argument 5 and the values 1 and 5 at the first
        // two offsets, the third is not read.
        matched = bigEndianValue(*bytes) == ref.argument;
    }
    setSwitch(ref, text, matched);
    return true;
}

bool SpecialKinds::readSwitchBit(PARAM_REF& ref, QString& text)
{
    setSwitch(ref, text, m_map.maskBit(ref.argument));
    return true;
}

bool SpecialKinds::writeSwitchBit(PARAM_REF& ref, QString& text, WriteMode mode)
{
    // A turn sets the bit by its direction, with zero counting as up. An absolute write ignores
    // the reference's value and inverts the bit that the map holds, and a reset clears it.
    const bool on = mode == WriteMode::Relative ? ref.value >= 0
                                                : mode == WriteMode::Absolute && !m_map.maskBit(ref.argument);
    m_map.setMaskBit(ref.argument, on);
    return readSwitchBit(ref, text);
}

bool SpecialKinds::gateByPartParameter(PARAM_REF& ref) const
{
    // The address's middle byte tells the part. If the governing parameter is not found or has a
    // display style, nothing is blanked.
    const auto governing = m_map.paramInfo(multi::kType, multi::ofPart(ref.address.mid(), multi::kGoverning));
    if (!governing || governing->displayStyle != BLKPRM_INFO::kNoDisplayStyle)
        return false;
    ref.valid = false;
    return true;
}

bool SpecialKinds::readBankSelect(PARAM_REF& ref, QString& text) const
{
    if (const auto voice = readVoice(ref)) {
        // The bank's position in the list becomes the value, written through the pointer, while
        // the text is its short name, or empty if the list does not have it.
        text = m_banks->shortBankName(voice->msb, voice->lsb, &ref.value).value_or(QString());
        ref.valid = true;
    }
    return true;
}

bool SpecialKinds::writeBankSelect(PARAM_REF& ref, QString& text, WriteMode mode)
{
    const auto voice = readVoice(ref);
    int current = 0;
    // Without a known bank to start from nothing is written, yet the element counts as handled.
    if (!voice || !m_banks->shortBankName(voice->msb, voice->lsb, &current))
        return true;

    int position = mode == WriteMode::Reset ? 0 : current;
    // The ends hold: with ten banks, a step of 5 from position 8 stops at 9.
    if (mode == WriteMode::Relative)
        position = std::clamp(current + ref.value, 0, m_banks->count() - 1);

    const CVoiceBanks::BankInfo bank = m_banks->bankAt(position).value();
    // Writing a bank also sets the program to 0. A turn against the end of the list must therefore
    // write nothing, or it would lose the chosen voice.
    if (mode != WriteMode::Relative || position != current)
        writeVoice(ref, {bank.msb, bank.lsb, 0});
    setShown(ref, position);
    text = bank.shortName;
    return true;
}

bool SpecialKinds::readVoiceSelect(PARAM_REF& ref, QString& text) const
{
    const auto voice = readVoice(ref);
    if (!voice)
        return true;
    // Both value and valid mark follow from the name, so a voice that the banks do not name is
    // shown as blank.
    const auto name = nameOf(*voice);
    text = name.value_or(QString());
    ref.value = name ? voice->program : 0;
    ref.valid = name.has_value();
    return ref.valid;
}

bool SpecialKinds::writeVoiceSelect(PARAM_REF& ref, QString& text, WriteMode mode)
{
    const auto current = readVoice(ref);
    if (!current || !nameOf(*current))
        return true;

    // The step has to be used here, since the reading at the end overwrites it. An absolute write
    // keeps the current voice.
    Voice voice = mode == WriteMode::Relative ? steppedVoice(*current, ref.value) : *current;
    if (mode == WriteMode::Reset)
        voice.program = 0;

    // The neighbouring bank may have no voices.
    if (nameOf(voice))
        writeVoice(ref, voice);
    // Reads back from the map, so the display shows what is really set, even if the new voice was
    // not written.
    readVoiceSelect(ref, text);
    return true;
}

std::optional<SpecialKinds::Voice> SpecialKinds::readVoice(const PARAM_REF& ref) const
{
    const auto bytesAt = [&](int offset) {
        return m_map.readParamBytesAt(ref.midiFormat, ref.address, offset);
    };
    const auto msb = bytesAt(multi::kBankMsb);
    const auto lsb = bytesAt(multi::kBankLsb);
    const auto program = bytesAt(multi::kProgram);
    if (!msb || !lsb || !program)
        return std::nullopt;
    // The last byte is the least significant one and is taken as the whole number. All three
    // parameters must be readable, or there is no voice.
    return Voice{msb->back(), lsb->back(), program->back()};
}

std::optional<QString> SpecialKinds::nameOf(const Voice& voice) const
{
    return m_banks->voiceName(voice.msb, voice.lsb, voice.program);
}

/// Past either end of its bank a voice goes on to the near end of the next bank, if there is one.
SpecialKinds::Voice SpecialKinds::steppedVoice(const Voice& voice, int step) const
{
    // May go below zero or past the last voice; the missing name is what reveals it. In a bank
    // with programs 0 to 2, a step of 5 from 1 gives 6 and leads to program 0 of the next bank.
    const Voice stepped{voice.msb, voice.lsb, voice.program + step};
    if (nameOf(stepped))
        return stepped;

    const bool down = stepped.program < 0;
    int position = 0;
    // Looks up where the present bank stands in the list, since its neighbours there need not have
    // adjoining numbers.
    m_banks->shortBankName(voice.msb, voice.lsb, &position);
    const auto bank = m_banks->bankAt(down ? position - 1 : position + 1);
    if (!bank)
        return voice;
    // Going down lands on the last voice of the bank before: if `categoryKind` answers 12, that is
    // program 11.
    return {bank->msb, bank->lsb, down ? m_banks->categoryKind(bank->msb, bank->lsb) - 1 : 0};
}

void SpecialKinds::writeVoice(const PARAM_REF& ref, const Voice& voice)
{
    // The program goes last and is the only one to set off the copy rules, so that by then both
    // bank bytes are in place.
    writeRelativeParam(ref, multi::kBankMsb, voice.msb, false);
    writeRelativeParam(ref, multi::kBankLsb, voice.lsb, false);
    writeRelativeParam(ref, multi::kProgram, voice.program, true);
}

void SpecialKinds::writeRelativeParam(const PARAM_REF& ref, int rows, int value, bool withCopyRules)
{
    const auto address = m_map.relativeParamAddress(ref.midiFormat, ref.address, rows);
    const auto info = address ? m_map.paramInfo(ref.midiFormat, *address) : std::nullopt;
    if (!info)
        return;
    const Bytes bytes = valueToBytes(value, info->byteCount);
    // The write has to stand first in the condition. With the operands swapped, the two bank
    // bytes, which come without copy rules, would not be written at all.
    if (m_map.writeParam(ref.midiFormat, *address, bytes, kConsoleWrite) && withCopyRules)
        m_map.applyParamCopy(ref.midiFormat, *address, bytes, kConsoleWrite.noHook);
    m_map.markChanged(*address);
}
