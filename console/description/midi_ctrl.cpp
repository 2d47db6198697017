/*
 * Turns a parameter address and its data into MIDI bytes for one of the map's outputs. The MIDI
 * type picks a format, whose kind decides between a system-exclusive message from `buildSysEx` and
 * a three-byte channel message. Parameter changes, dump requests and identity requests all end in
 * `send`, which keeps the message for a capture, refuses it or passes it to the port. `send` takes
 * the map's lock again while its callers hold it, so that lock must allow nesting.
 */
#include "console/description/midi_ctrl.h"

#include "console/description/conversions.h"
#include "console/description/prm_ctrl.h"
#include "platform/transport/midi_proxy.h"

#include <numeric>

namespace {

constexpr std::uint8_t kUniversalNonRealTime = 0x7E;
constexpr std::uint8_t kGeneralInformation = 0x06;
constexpr std::uint8_t kIdentityRequest = 0x01;
constexpr std::uint8_t kLowNibble = 0x0F;
constexpr std::uint8_t kHighNibble = 0xF0;
constexpr int kBitsPerNibble = 4;
constexpr int kByteCountLength = 2;

/// The values of `MIDI_FRMT::dataLengthStatus`.
enum class InsertAs { WholeByte, HighNibble, LowNibble };

// A `dataStatus` of 0 picks `insertValue1`, any other number `insertValue0`; the sum with the
// offset keeps its low eight bits. With the value 35 hex and the byte 7A, the three cases leave
// 35, 5A and 75. An unlisted `dataLengthStatus` changes nothing.
void insertValue(std::uint8_t& byte, const MIDI_FRMT& format, const MessageValues& values)
{
    const unsigned chosen = format.dataStatus == 0 ? values.insertValue1 : values.insertValue0;
    const auto value = static_cast<std::uint8_t>(chosen + format.dataOffset);
    switch (static_cast<InsertAs>(format.dataLengthStatus)) {
    case InsertAs::WholeByte:
        byte = value;
        break;
    case InsertAs::HighNibble:
        byte = static_cast<std::uint8_t>(value << kBitsPerNibble | (byte & kLowNibble));
        break;
    case InsertAs::LowNibble:
        byte = (byte & kHighNibble) | (value & kLowNibble);
        break;
    }
}

std::optional<std::uint8_t> ruleValue(ASSIGN_RULE_INFO::Kind kind, const MessageValues& values)
{
    using enum ASSIGN_RULE_INFO::Kind;
    switch (kind) {
    case InsertValue0:
        return static_cast<std::uint8_t>(values.insertValue0);
    case InsertValue1:
        return values.insertValue1;
    case InsertValue2:
        return values.insertValue2;
    case MidiChannel:
        return values.midiChannel;
    }
    return std::nullopt;
}

} // namespace

std::uint8_t sysexChecksum(ByteView bytes)
{
    // The unsigned start value lets the negation wrap, so the mask leaves the right remainder. The
    // bytes 40, 10 and 50 hex add up to 160; the result is 96, and 160 + 96 = 256.
    return -std::accumulate(bytes.begin(), bytes.end(), 0U) & kLastDataByte;
}

// The message values are copied here, so later changes in the map do not reach this object. The
// map is only referenced and must outlive it.
CMidiCtrl::CMidiCtrl(const CPrmCtrl& map, int output)
    : m_map(map)
    , m_values(map.messageValues())
    , m_output(output)
{}

void CMidiCtrl::sendParameterChange(int type, const Address& address, ByteView data, int rule)
{
    const auto locked = m_map.lock();
    const MIDI_FRMT* format = m_map.formats().formatOf(type, &MIDI_TYPE::parameterChange);
    // Lets the channel methods read as many address bytes as the format declares without testing
    // again.
    if (!format || std::ssize(address) < format->addressLength)
        return;

    using enum MIDI_FRMT::Kind;
    switch (format->kind) {
    case SystemExclusive:
        sendSysExParameter(*format, address, data);
        break;
    case ChannelParameter:
    case ChannelParameterAlt:
        sendChannelParameter(*format, address, data);
        break;
    case ChannelValue:
        sendChannelValue(*format, address, data);
        break;
    case SystemExclusiveWithRule:
        sendRuleParameter(*format, address, data, rule);
        break;
    }
}

void CMidiCtrl::sendDumpRequest(int type, const Address& address, ByteView data)
{
    const auto locked = m_map.lock();
    send(buildSysEx(m_map.formats().formatOf(type, &MIDI_TYPE::dumpRequest), address, data));
}

Bytes CMidiCtrl::buildBulkDump(int type, const Address& address, ByteView data) const
{
    const auto locked = m_map.lock();
    return buildSysEx(m_map.formats().formatOf(type, &MIDI_TYPE::bulkDump), address, data);
}

void CMidiCtrl::sendIdentityRequest(int device)
{
    send(std::array{kStartOfExclusive, kUniversalNonRealTime, static_cast<std::uint8_t>(device),
                    kGeneralInformation, kIdentityRequest, kEndOfExclusive});
}

bool CMidiCtrl::send(ByteView message)
{
    if (message.empty())
        return true;
    // Stands after the empty check, so that a message that could not be built does not use up the
    // capture, and before the data check, so that a captured message is kept as it is.
    if (std::exchange(m_capturing, false)) {
        m_captured.assign(message.begin(), message.end());
        return true;
    }
    // The last guard: the instrument would take the byte for the start of another message. A transmission's
    // dumps are judged before the first goes out, but a parameter change carries whatever the memory holds.
    if (!holdsDataOnly(message)) {
        qWarning("A system-exclusive message with a byte above 7F inside is not sent.");
        return false;
    }

    // The lock keeps the port from being replaced, and then destroyed, in mid-send.
    const auto locked = m_map.lock();
    TMIDIProxyInOut* const port = m_map.midiOut(m_output);
    return !port || port->sendMIDI(message);
}

void CMidiCtrl::restartDelivery()
{
    const auto locked = m_map.lock();
    if (TMIDIProxyInOut* const port = m_map.midiOut(m_output))
        port->restartDelivery();
}

TMIDIProxyInOut::Delivery CMidiCtrl::delivery() const
{
    const auto locked = m_map.lock();
    const TMIDIProxyInOut* const port = m_map.midiOut(m_output);
    return port ? port->delivery() : TMIDIProxyInOut::Delivery::Delivered;
}

void CMidiCtrl::startCapture()
{
    m_capturing = true;
    m_captured.clear();
}

Bytes CMidiCtrl::capturedMessage()
{
    return std::exchange(m_captured, {});
}

Bytes CMidiCtrl::buildSysEx(const MIDI_FRMT* format, const Address& address, ByteView data) const
{
    // Loading checks the positions of the system-exclusive kinds only, so they are tested here
    // before they serve as indices.
    if (!format || !format->fitsSystemExclusive() || std::ssize(address) < format->addressLength)
        return {};

    Bytes message = format->templateBytes;
    // The template ends at or before the address, so this never cuts it, and a gap is filled with
    // zeros. A template of 4 bytes, address position 5, address length 3 and 2 data bytes make 10
    // bytes.
    message.resize(format->addressPosition + format->addressLength + data.size());
    message[format->deviceNumberPosition] |= m_values.deviceNumber;
    if (format->byteCountPosition != MIDI_FRMT::kAbsent) {
        // Two halves of eight bits: a count whose low half is above 7F, as from 128 to 255, cannot travel,
        // and the message is refused before it is sent.
        std::ranges::copy(valueToBytes(static_cast<std::int32_t>(data.size()), kByteCountLength),
                          message.begin() + format->byteCountPosition);
    }
    const auto afterAddress =
        std::copy_n(address.begin(), format->addressLength, message.begin() + format->addressPosition);
    std::ranges::copy(data, afterAddress);

    // Must come before the checksum, which has to cover the inserted value.
    if (std::uint8_t* byte = elementAt(message, format->dataPosition); byte && format->dataPosition != 0)
        insertValue(*byte, *format, m_values);
    if (format->checksumStart != MIDI_FRMT::kAbsent)
        message.push_back(sysexChecksum(ByteView(message).subspan(format->checksumStart)));
    message.push_back(kEndOfExclusive);
    return message;
}

void CMidiCtrl::applyAssignRule(Bytes& message, const MIDI_FRMT& format, int rule) const
{
    const ASSIGN_RULE_DATA* found = m_map.blockTable().assignRule(rule);
    if (!found)
        return;
    for (const auto& [position, kind] : found->rows) {
        // Position 0 is the byte right after the template: with a template of 3 bytes, position 2
        // changes byte 5. Positions outside the message are skipped.
        if (std::uint8_t* byte = elementAt(message, std::ssize(format.templateBytes) + position))
            *byte = ruleValue(kind, m_values).value_or(*byte);
    }
}

void CMidiCtrl::sendSysExParameter(const MIDI_FRMT& format, const Address& address, ByteView data)
{
    send(buildSysEx(&format, address, data));
}

void CMidiCtrl::sendRuleParameter(const MIDI_FRMT& format, const Address& address, ByteView data, int rule)
{
    Bytes message = buildSysEx(&format, address, data);
    applyAssignRule(message, format, rule);
    send(message);
}

void CMidiCtrl::sendChannelParameter(const MIDI_FRMT& format, const Address& address, ByteView data)
{
    // Two data bytes follow a status from the address. A single one follows either the template's
    // status and a one-byte address, or a two-byte address that brings its own status: B0 07 with
    // data 40 on channel 2 goes out as B2 07 40. Other combinations send nothing.
    if (data.size() == 2 && !address.empty())
        sendShortMessage(address[0], data[0], data[1]);
    else if (data.size() == 1 && format.addressLength == 1 && !format.templateBytes.empty())
        sendShortMessage(format.templateBytes[0], address[0], data[0]);
    else if (data.size() == 1 && format.addressLength == 2)
        sendShortMessage(address[0], address[1], data[0]);
}

void CMidiCtrl::sendChannelValue(const MIDI_FRMT& format, const Address& address, ByteView data)
{
    if (data.empty() || format.templateBytes.empty())
        return;
    // A value above 7F cannot travel as a data byte, so the address byte takes its place: data 80
    // with address 05 sends 05.
    const bool addressInstead = format.addressLength != 0 && data[0] > kLastDataByte;
    sendShortMessage(format.templateBytes[0], addressInstead ? address[0] : data[0], 0);
}

void CMidiCtrl::sendShortMessage(std::uint8_t status, std::uint8_t first, std::uint8_t second)
{
    send(std::array{static_cast<std::uint8_t>(status | m_values.midiChannel), first, second});
}
