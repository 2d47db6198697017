/*
 * Translates between raw system-exclusive bytes and `Message`. `parse` first settles whether the
 * bytes are meant for this device, then splits them by status and looks for flaws; `dump` builds
 * the same layout that `parseDump` takes apart. A flawed message keeps its kind where that is
 * known, so the caller can still tell that a dump went wrong.
 */
#include "standins/instrument/wire.h"

#include <algorithm>
#include <numeric>

namespace instrument::wire {
namespace {

constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEnd = 0xF7;
constexpr std::uint8_t kMaker = 0x7D;
constexpr std::uint8_t kModel = 0x4B;
constexpr std::uint8_t kUniversal = 0x7E;
constexpr std::uint8_t kAllDevices = 0x7F;

// The high half of the device byte.
constexpr int kDumpStatus = 0x00;
constexpr int kChangeStatus = 0x10;
constexpr int kRequestStatus = 0x20;

// Start, maker, device and model bytes; the checksum covers what follows them.
constexpr std::size_t kHeadLength = 4;
constexpr std::size_t kCountLength = 2;
constexpr std::size_t kAddressLength = 3;

int sumOf(ByteView bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), 0);
}

Message addressed(Message::Kind kind, ByteView body)
{
    if (body.size() < kAddressLength)
        return {.kind = kind, .flaw = "no address"};
    return {kind, address(body[0], body[1], body[2]), body.subspan(kAddressLength)};
}

Message parseDump(ByteView body)
{
    // The extra byte is the checksum. Without this test the subtraction below could wrap round.
    if (body.size() < kCountLength + kAddressLength + 1)
        return {.kind = Message::Kind::Dump, .flaw = "cut short"};

    Message message =
        addressed(Message::Kind::Dump, body.subspan(kCountLength, body.size() - kCountLength - 1));
    // The sum includes the checksum itself, which is chosen to bring the low seven bits to zero.
    if ((sumOf(body) & kDataMask) != 0)
        message.flaw = "bad checksum";
    else if (std::ssize(message.data) != (body[0] << 8 | body[1]))
        message.flaw = "bad byte count";
    return message;
}

bool isIdentityRequest(ByteView bytes, int deviceNumber)
{
    const auto addressedTo = [&](std::uint8_t device) {
        return std::ranges::equal(bytes, Bytes{kStart, kUniversal, device, 0x06, 0x01, kEnd});
    };
    return addressedTo(deviceNumber) || addressedTo(kAllDevices);
}

} // namespace

Message parse(ByteView bytes, int deviceNumber)
{
    if (isIdentityRequest(bytes, deviceNumber))
        return {Message::Kind::IdentityRequest};
    if (bytes.size() <= kHeadLength || bytes[0] != kStart || bytes[1] != kMaker || bytes[3] != kModel
        || (bytes[2] & 0x0F) != deviceNumber)
        return {};

    // The last byte is left out unseen; whether it really is the end byte is checked further down.
    const ByteView body = bytes.subspan(kHeadLength, bytes.size() - kHeadLength - 1);
    Message message{.flaw = "unknown status"};
    // A device byte of 23 is a request to device 3.
    switch (bytes[2] & 0xF0) {
    case kDumpStatus:
        message = parseDump(body);
        break;
    case kChangeStatus:
        message = addressed(Message::Kind::ParameterChange, body);
        break;
    case kRequestStatus:
        message = addressed(Message::Kind::Request, body);
        break;
    }

    // These checks come last, so their flaws replace those found while parsing the body.
    if (bytes.back() != kEnd)
        message.flaw = "no end";
    else if (std::ranges::any_of(body, [](std::uint8_t byte) { return byte > kDataMask; }))
        message.flaw = "data byte above 7F";
    return message;
}

Bytes dump(int deviceNumber, Address address, ByteView data, std::optional<int> count)
{
    const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
    const int stated = count.value_or(data.size());

    Bytes bytes = {kStart, kMaker, byte(kDumpStatus | deviceNumber), kModel};
    for (const std::uint8_t field :
         {byte(stated >> 8), byte(stated), high(address), mid(address), low(address)})
        bytes.push_back(field);
    std::ranges::copy(data, std::back_inserter(bytes));
    // A header for frame 60, number 0, sums to 0E + 60 = 6E, so its checksum is 12: together 80,
    // whose low seven bits are zero.
    bytes.push_back(-sumOf(ByteView(bytes).subspan(kHeadLength)) & kDataMask);
    bytes.push_back(kEnd);
    return bytes;
}

Bytes identityReply(int deviceNumber)
{
    const auto device = static_cast<std::uint8_t>(deviceNumber);
    return {kStart, kUniversal, device, 0x06, 0x02, kMaker, 0x00, kModel,
            0x01,   0x00,       0x00,   0x00, 0x00, 0x01,   kEnd};
}

} // namespace instrument::wire
