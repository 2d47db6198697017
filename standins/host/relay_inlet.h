#pragma once

#include "platform/bytes.h"

#include <atomic>
#include <chrono>

namespace standin {

class InputRelay;

/// The way from a MIDI client's callback into an input's relay. A client abandoned with its server may still
/// be inside its callback, or enter it later, and nothing tells when its thread ends; such a client keeps
/// only this, which is small, and the relay goes.
class RelayInlet {
public:
    /// How long `close` waits for a call that is inside, which never waits itself.
    static constexpr std::chrono::milliseconds kCloseWait{100};

    explicit RelayInlet(InputRelay& relay);

    /// [the one thread that messages arrive on] Hands the message to the relay until `close`. Never waits.
    void arrive(ByteView message);

    /// Leads no later message to the relay, and returns whether the calls that were inside have left within
    /// `kCloseWait`, so that the relay may go. One stays inside only when its thread was ended there.
    [[nodiscard]] bool close();

private:
    // Sequentially consistent: `arrive` counts itself in before it reads the relay, `close` clears the relay
    // before it reads the count, so that either the call sees no relay or `close` sees the call.
    std::atomic<InputRelay*> m_relay;
    std::atomic<int> m_inside = 0;
};

} // namespace standin
