/*
 * A PARAM_REF made by reference carries format, address and special code into a read or write, and
 * brings the value back. Both offer the parameter to SpecialKinds first and fall back to the
 * ordinary path when it declines. A successful write notes the address for takeReplyAddress where
 * something was stored, runs the edit callback and leaves the reference and text up to date.
 */
#include "console/remote/console_parameters.h"

#include "console/description/prm_ctrl.h"
#include "console/remote/display_layout.h"
#include "console/remote/map_access.h"

namespace {

constexpr int kKindShift = 16;

} // namespace

ConsoleParameters::ConsoleParameters(CPrmCtrl& map, const CategoryLists& categories,
                                     std::function<void()> onEdit)
    : m_map(map)
    , m_special(map, categories)
    , m_onEdit(std::move(onEdit))
{}

PARAM_REF ConsoleParameters::reference(int midiFormat, const Address& address) const
{
    const auto length = static_cast<std::size_t>(m_map.formats().addressLength(midiFormat));
    return {.midiFormat = midiFormat,
            .address = address.size() < length ? Address() : Address(ByteView(address).first(length))};
}

PARAM_REF ConsoleParameters::reference(const PARAM_STR_INFO& element) const
{
    PARAM_REF ref = reference(element.midiFormat, element.address);
    // The cast keeps the low 16 bits and the shift takes the high ones: 0x00030005 is kind 3 with
    // argument 5.
    ref.argument = static_cast<std::uint16_t>(element.specialCode);
    ref.kind = static_cast<SpecialKind>(element.specialCode >> kKindShift);
    return ref;
}

std::optional<QString> ConsoleParameters::nameOf(const PARAM_REF& ref) const
{
    const auto info = m_map.paramInfo(ref.midiFormat, ref.address);
    return info && info->displayStyle != BLKPRM_INFO::kNoDisplayStyle ? std::optional(info->name)
                                                                      : std::nullopt;
}

bool ConsoleParameters::readParamValue(PARAM_REF& ref, QString& text, TextLength length, ReadMode mode)
{
    if (!m_map.paramExists(ref.midiFormat, ref.address))
        return false;

    if (mode == ReadMode::Default) {
        // Only the value is filled in here. The caller's text is not replaced, though a short
        // length still cuts it.
        const auto value = defaultValue(m_map, ref);
        if (!value)
            return false;
        ref.value = *value;
        ref.valid = true;
    } else if (!m_special.readSpecialParam(ref, text, length) && !readOrdinaryParam(ref, text)) {
        return false;
    }

    if (length == TextLength::Short)
        text.truncate(DisplayLayout::kFieldText);
    return true;
}

bool ConsoleParameters::readOrdinaryParam(PARAM_REF& ref, QString& text)
{
    const auto info = m_map.paramInfo(ref.midiFormat, ref.address);
    const auto stored = m_map.readParamBytes(ref.midiFormat, ref.address);
    if (!info || !stored)
        return false;
    m_map.applyInitLinks(ref.midiFormat, ref.address, *stored, info->link);

    const auto bytes = m_map.decodeValue(ref.midiFormat, ref.address, *stored);
    if (!bytes)
        return false;
    ref.value = bigEndianValue(*bytes);
    // A parameter without a display style still reads successfully, with value and text; only this
    // flag tells that it means nothing at present.
    ref.valid = info->displayStyle != BLKPRM_INFO::kNoDisplayStyle;
    text = m_map.valueText(ref.midiFormat, ref.address, *bytes).value_or(QString::number(ref.value));
    return true;
}

bool ConsoleParameters::writeParamValue(PARAM_REF& ref, QString& text, TextLength length, WriteMode mode)
{
    if (!m_map.paramExists(ref.midiFormat, ref.address))
        return false;
    // The special path sees to the reference and text itself, so no second read follows.
    if (m_special.writeSpecialParam(ref, text, length, mode)) {
        m_replyAddress = ref.address;
        m_onEdit();
        return true;
    }

    const auto value = valueToWrite(ref, mode);
    const auto written = value ? writeEncodedValue(m_map, ref, *value) : std::nullopt;
    if (!written)
        return false;
    // The reply address is set only if the write stored something, while the callback below runs
    // either way.
    if (written->stored)
        m_replyAddress = ref.address;
    m_onEdit();
    // Reading back replaces the value in the reference, which for a relative write was only the
    // step. It comes after the callback, so the text also shows what that changed.
    return readParamValue(ref, text, length);
}

std::optional<int> ConsoleParameters::valueToWrite(const PARAM_REF& ref, WriteMode mode) const
{
    // An absolute value is passed on without a range check here.
    if (mode == WriteMode::Absolute)
        return ref.value;
    if (mode == WriteMode::Reset)
        return defaultValue(m_map, ref);

    const auto current = currentValue(m_map, ref);
    const auto range = valueRange(m_map, ref);
    if (!current || !range)
        return std::nullopt;
    // The sum is taken in 64 bits so that it cannot overflow. With a range of 0 to 127, a step of
    // 15 from 120 gives 135 and is written as 127.
    const qint64 stepped = qint64{*current} + ref.value;
    return static_cast<int>(std::min<qint64>(std::max<qint64>(stepped, range->lowest), range->highest));
}
