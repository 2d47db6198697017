/*
 * Translates between MIDI bytes and the host's event records. Short messages are copied into the
 * record with the help of `kHxShortMessageForms`, while a system-exclusive record only points to
 * its data. A received record must therefore be delivered before it is consumed, which frees that
 * data.
 */
#include "host/midi_events.h"

#include "platform/task_memory.h"
#include "platform/transport/midi_proxy.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::uint8_t kExclusiveStatus = 0xF0;
constexpr std::uint8_t kChannelBits = 0x0F;

// One sequence for all ports and threads; a refused message uses up no number.
std::atomic<std::uint64_t> nextSequenceNumber = 0;

} // namespace

std::optional<HostMidiEvent> eventFromMessage(ByteView message, HxPortHandle port)
{
    const std::uint8_t status = message.front();
    const ByteView data = message.subspan(1);

    HostMidiEvent event;
    if (status == kExclusiveStatus) {
        event.kind = HxEventKind::SystemExclusive;
        // The status byte is left out: F0 7E F7 gives a length of 2.
        event.exclusiveLength = static_cast<std::uint32_t>(data.size());
        event.exclusiveData = data.data();
    } else {
        // The low four bits are the channel: 93 3C 64 is looked up as 90 and, if found, gives
        // channel 3 with data 3C 64.
        const auto form =
            std::ranges::find(kHxShortMessageForms, status & ~kChannelBits, &HxShortMessageForm::status);
        if (form == kHxShortMessageForms.end() || data.size() > event.data.size())
            return std::nullopt;
        event.kind = form->kind;
        event.channel = status & kChannelBits;
        std::ranges::copy(data, event.data.begin());
    }
    event.port = port;
    event.sequenceNumber = nextSequenceNumber++;
    event.reserved48 = 1;
    return event;
}

void deliverEvent(const HostMidiEvent& event, TMIDIProxyInOut& proxy)
{
    if (event.kind == HxEventKind::SystemExclusive) {
        if (event.exclusiveData && event.exclusiveLength != 0)
            proxy.receiveMIDI({event.exclusiveData, event.exclusiveLength}, true, false);
        return;
    }

    const auto form = std::ranges::find(kHxShortMessageForms, event.kind, &HxShortMessageForm::kind);
    if (form == kHxShortMessageForms.end() || !proxy.acceptsShortMessages())
        return;
    // Built at full length and then cut to the form's length, which includes the status byte: a
    // length of 2 drops the second data byte.
    const std::array message = {static_cast<std::uint8_t>(form->status | (event.channel & kChannelBits)),
                                event.data[0], event.data[1]};
    proxy.receiveMIDI(ByteView(message).first(form->length), false, true);
}

void consumeEvent(HostMidiEvent& event)
{
    // Freed before the record is cleared, which loses the pointer. A record from
    // `eventFromMessage` points into the sender's bytes and must not come here.
    if (event.hasBlock())
        CoTaskMemFree(const_cast<std::uint8_t*>(event.exclusiveData));
    event = {};
}
