#pragma once

#include "console/description/address.h"
#include "console/description/midi_format.h"
#include "platform/transport/midi_proxy.h"

#include <optional>

class CPrmCtrl;

/// What a map puts into the templates of its messages.
struct MessageValues {
    std::uint8_t deviceNumber = 0;
    std::uint8_t midiChannel = 0;
    std::uint16_t insertValue0 = 0;
    std::uint8_t insertValue1 = 0;
    std::uint8_t insertValue2 = 0;
};

/// The byte that makes the sum of the bytes a multiple of 128.
KVCONSOLE_EXPORT std::uint8_t sysexChecksum(ByteView bytes);

/// Builds messages from the templates of a map and sends them through one of its outputs. Made on the stack
/// for one job. Nothing is sent for an unknown MIDI type or an address too short for it.
class KVCONSOLE_EXPORT CMidiCtrl {
public:
    static constexpr int kNoRule = -1;

    /// `output` is a slot of the map; the default is the instrument's.
    explicit CMidiCtrl(const CPrmCtrl& map, int output = 0);

    void sendParameterChange(int type, const Address& address, ByteView data, int rule = kNoRule);
    void sendDumpRequest(int type, const Address& address, ByteView data = {});
    void sendIdentityRequest(int device);

    /// Sends nothing of a system-exclusive message that has a byte above 7F inside, and warns. False when
    /// the output refused it or it was not sent for that byte; a map without an output, or with its MIDI
    /// suppressed, sends nothing and refuses nothing.
    bool send(ByteView message);

    /// What has become of what the output took last; delivered where there is no output.
    TMIDIProxyInOut::Delivery delivery() const;
    /// As a transmission begins: `delivery` covers only what is sent from now on.
    void restartDelivery();

    /// Empty when it cannot be built.
    Bytes buildBulkDump(int type, const Address& address, ByteView data) const;

    /// The next message is kept for `capturedMessage` and not sent.
    void startCapture();

    /// Hands the kept message over; empty when there is none.
    Bytes capturedMessage();

private:
    Bytes buildSysEx(const MIDI_FRMT* format, const Address& address, ByteView data) const;
    void applyAssignRule(Bytes& message, const MIDI_FRMT& format, int rule) const;
    void sendSysExParameter(const MIDI_FRMT& format, const Address& address, ByteView data);
    void sendRuleParameter(const MIDI_FRMT& format, const Address& address, ByteView data, int rule);
    void sendChannelParameter(const MIDI_FRMT& format, const Address& address, ByteView data);
    void sendChannelValue(const MIDI_FRMT& format, const Address& address, ByteView data);
    void sendShortMessage(std::uint8_t status, std::uint8_t first, std::uint8_t second);

    const CPrmCtrl& m_map;
    MessageValues m_values;
    int m_output;
    bool m_capturing = false;
    Bytes m_captured;
};
