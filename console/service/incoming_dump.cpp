#include "console/service/incoming_dump.h"

#include "console/description/conversions.h"
#include "console/description/midi_ctrl.h"

namespace {

constexpr std::uint8_t kFirstRealTime = 0xF8;
constexpr std::uint8_t kAnyDevice = 0x7F;
constexpr std::uint8_t kMessageKindMask = 0xF0;
constexpr int kByteCountLength = 2;

constexpr std::size_t kIdentityDevicePosition = 2;
constexpr std::array<std::uint8_t, 15> kIdentityReply{
    0xF0, 0x7E, kAnyDevice, 0x06, 0x02, // Universal: identity reply.
    0x7D,                               // Manufacturer.
    0x00, 0x4B, 0x01,       0x00,       // Family and member.
    0x00, 0x00, 0x00,       0x01,       // Version.
    0xF7,
};

bool addresses(std::uint8_t byte, int deviceNumber)
{
    return byte == deviceNumber || byte == kAnyDevice;
}

bool fitsTemplate(ByteView message, const MIDI_FRMT& format, int deviceNumber)
{
    for (int i = 0; i < std::ssize(format.templateBytes); ++i) {
        std::uint8_t byte = message[i];
        if (i == format.deviceNumberPosition) {
            if (!addresses(byte, deviceNumber))
                return false;
            byte &= kMessageKindMask;
        }
        if (byte != format.templateBytes[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<IncomingDump> IncomingDump::parse(ByteView message, const MIDI_FRMT& format, int deviceNumber)
{
    const int dataStart = format.addressPosition + format.addressLength;
    if (!format.fitsSystemExclusive() || std::ssize(message) <= dataStart
        || !fitsTemplate(message, format, deviceNumber) || message.back() != kEndOfExclusive)
        return std::nullopt;

    const bool hasChecksum = format.checksumStart != MIDI_FRMT::kAbsent;
    const auto dataEnd = std::ssize(message) - 1 - (hasChecksum ? 1 : 0);
    if (dataEnd < dataStart)
        return std::nullopt;

    const ByteView body = message.first(dataEnd);
    IncomingDump dump{Address(body.subspan(format.addressPosition, format.addressLength)),
                      body.subspan(dataStart), std::nullopt};
    // On a cable a byte above 7F would have ended the message, so one inside was spoiled on the way, where
    // the seven-bit checksum cannot see it. The halves of the byte count have eight bits, so a count whose
    // low half is above 7F cannot travel either, and is refused here as such damage.
    if (!holdsDataOnly(message)
        || (hasChecksum && sysexChecksum(body.subspan(format.checksumStart)) != message[dataEnd]))
        dump.damage = BulkError::Checksum;
    else if (format.byteCountPosition != MIDI_FRMT::kAbsent
             && bytesToValue(body.subspan(format.byteCountPosition, kByteCountLength))
                    != std::ssize(dump.data))
        dump.damage = BulkError::ByteCount;
    return dump;
}

ByteView withoutRealTime(ByteView message, Bytes& kept)
{
    const auto isRealTime = [](std::uint8_t byte) { return byte >= kFirstRealTime; };
    if (std::ranges::none_of(message, isRealTime))
        return message;
    kept.clear();
    std::ranges::remove_copy_if(message, std::back_inserter(kept), isRealTime);
    return kept;
}

bool isIdentityReply(ByteView message, int deviceNumber)
{
    if (message.size() < kIdentityReply.size() || !addresses(message[kIdentityDevicePosition], deviceNumber))
        return false;
    auto expected = kIdentityReply;
    expected[kIdentityDevicePosition] = message[kIdentityDevicePosition];
    return std::ranges::equal(message.first(expected.size()), expected);
}
