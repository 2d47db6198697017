#pragma once

#include "console/description/address.h"
#include "console/service/bulk_types.h"

#include <optional>

struct MIDI_FRMT;

/// A bulk dump from the instrument, taken apart.
struct IncomingDump {
    Address address;
    ByteView data; ///< Points into the message.
    std::optional<BulkError> damage;

    /// Nothing for a message of another kind or device, and for one that is cut. A byte above 7F inside is
    /// damage, reported as that of the checksum.
    static std::optional<IncomingDump> parse(ByteView message, const MIDI_FRMT& format, int deviceNumber);
};

/// The message without the real-time bytes that MIDI lets interleave it. Where there are any, the other bytes
/// are copied into `kept`, and the answer views that.
ByteView withoutRealTime(ByteView message, Bytes& kept);

/// Whether the message is a Marlo's answer to the identity request.
bool isIdentityReply(ByteView message, int deviceNumber);
