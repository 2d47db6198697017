#pragma once

#include "platform/bytes.h"
#include "platform/halyard/events.h"

#include <chrono>

namespace standin {

/// A transmission that waits longer than this for room has a server that no longer runs its cycle.
inline constexpr std::chrono::seconds kOutletStall{5};

/// Where the sender of a system output hands its messages to the sound system. Keeps the account of what has
/// gone out.
class Outlet {
public:
    virtual ~Outlet() = default;

    /// [the sender's thread] Hands the message on, and may wait for room, though not for ever. False when the
    /// message cannot go out.
    virtual bool transmit(const Bytes& message) = 0;

    /// [the sender's thread] Lets go of the sound system, once and for good. What has not gone out by then is
    /// lost.
    virtual void close() = 0;

    /// [any thread] Never blocks. What has become of the messages that `transmit` took.
    virtual HxDelivery delivery() const = 0;

    /// [the sender's thread or any, under the sender's lock] Never blocks. What was lost of the messages that
    /// `transmit` has taken so far counts no more.
    virtual void restartDelivery() {}
};

} // namespace standin
