/*
 * Converts between raw MIDI bytes and the event records exchanged with the editor. Both directions
 * look up the same table of short message forms, one by status byte and the other by kind, while
 * system-exclusive data takes a path of its own. What fits no form comes back as nothing or as an
 * empty message.
 */
#include "standins/host/event_records.h"

#include "platform/task_memory.h"

#include <algorithm>

namespace standin {
namespace {

constexpr std::uint8_t kExclusiveStatus = 0xF0;
constexpr std::uint8_t kChannelMask = 0x0F;

} // namespace

std::optional<HostMidiEvent> toRecord(HxPortHandle port, ByteView message)
{
    if (message.empty())
        return std::nullopt;
    // Taken only after the check above, as subspan(1) of an empty view is undefined.
    const ByteView data = message.subspan(1);

    HostMidiEvent record;
    record.port = port;
    if (message.front() == kExclusiveStatus) {
        auto* block = newTaskArray<std::uint8_t>(data.size());
        if (!block)
            return std::nullopt;
        std::ranges::copy(data, block);
        record.kind = HxEventKind::SystemExclusive;
        record.exclusiveData = block;
        // Counts the bytes after the leading 0xF0, which toMessage puts back.
        record.exclusiveLength = data.size();
        return record;
    }

    // The low four bits are the channel: 0x93 is looked up as 0x90 and gives channel 3.
    const auto* form =
        std::ranges::find(kHxShortMessageForms, message.front() & ~kChannelMask, &HxShortMessageForm::status);
    if (form == kHxShortMessageForms.end() || message.size() != form->length)
        return std::nullopt;
    record.kind = form->kind;
    record.channel = message.front() & kChannelMask;
    std::ranges::copy(data, record.data.begin());
    return record;
}

Bytes toMessage(const HostMidiEvent& record)
{
    const auto join = [](std::uint8_t status, ByteView data) {
        Bytes message(1 + data.size(), status);
        std::ranges::copy(data, message.begin() + 1);
        return message;
    };
    if (record.kind == HxEventKind::SystemExclusive)
        return join(kExclusiveStatus, {record.exclusiveData, record.exclusiveLength});

    const auto* form = std::ranges::find(kHxShortMessageForms, record.kind, &HxShortMessageForm::kind);
    if (form == kHxShortMessageForms.end())
        return {};
    // The form's length includes the status byte, so a length of 3 takes two data bytes. The mask
    // keeps a channel above 15 from altering the status.
    return join(form->status | (record.channel & kChannelMask),
                ByteView(record.data).first(form->length - 1));
}

} // namespace standin
