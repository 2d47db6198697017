#pragma once

#include "platform/bytes.h"
#include "platform/interface.h"

#include <QUuid>

#include <array>

/// The receiving end of a MIDI port.
class KV_INTERFACE TMIDIReaderRefConInterface {
public:
    virtual ~TMIDIReaderRefConInterface() = default;

    /// Takes one whole message; an `exclusive` one lacks its F0. Returns the number of bytes taken.
    virtual int receiveMIDI(ByteView message, bool exclusive, bool shortMessage) = 0;
};

/// One input and one output port, as the memory API talks to a device. Any thread may call.
class KV_INTERFACE TMIDIProxyInOut : public TMIDIReaderRefConInterface {
public:
    /// Directions, and the places in `PortIds`.
    static constexpr int kInput = 0;
    static constexpr int kOutput = 1;

    using PortIds = std::array<QUuid, 2>;

    /// What has become of the messages that `sendMIDI` accepted.
    enum class Delivery { Delivered, Pending, Lost };

    /// Sends one whole message. False when it could not be sent.
    virtual bool sendMIDI(ByteView message) = 0;

    /// Never blocks. Whether the messages accepted last have all gone out, are still on their way, or will
    /// not all arrive. A proxy that hands each message over at once has none on the way.
    virtual Delivery delivery() const { return Delivery::Delivered; }

    /// Never blocks. As a transmission begins: `delivery` covers only what is accepted from now on.
    virtual void restartDelivery() {}

    /// The id last asked for, also while that port is unplugged.
    virtual QUuid portId(int direction) const = 0;

    /// Binds both directions; a null id unbinds. `index` tells the host which of the editor's devices this
    /// is.
    virtual int setPorts(const PortIds& ids, int index) = 0;

    /// Without this only system-exclusive messages are received.
    virtual void setAcceptsShortMessages(bool accepts) = 0;
    virtual bool acceptsShortMessages() const = 0;
};
