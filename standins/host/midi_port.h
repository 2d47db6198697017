#pragma once

#include "platform/bytes.h"
#include "platform/guid.h"
#include "platform/halyard/events.h"

#include <functional>
#include <string>

namespace standin {

/// One direction of one MIDI device, as the host can offer it to an editor.
class MidiPort {
public:
    enum class Direction { Input, Output };

    /// Gets each whole message of an input, on any thread. Must not block.
    using Receiver = std::function<void(ByteView)>;

    /// The id follows from name and direction, and so is the same in every run.
    MidiPort(std::string name, Direction direction);
    virtual ~MidiPort() = default;

    const std::string& name() const { return m_name; }
    Direction direction() const { return m_direction; }
    const GUID& id() const { return m_id; }

    /// Opening and closing alternate, on any one thread at a time. No message is received after `close`.
    virtual bool open(Receiver receiver) = 0;
    virtual void close() = 0;

    /// [any thread] Never blocks. A closed port drops the message.
    virtual void send(ByteView message) = 0;

    /// [any thread] Never blocks. What has become of the messages given to `send` since the port last opened
    /// or its account last started again. A port that delivers each message within `send` has none on the
    /// way.
    virtual HxDelivery delivery() const { return HxDelivery::Delivered; }

    /// [any thread] Never blocks. Starts the account again: what was lost before counts no more, and what
    /// still waits to go out after a loss is dropped.
    virtual void restartDelivery() {}

private:
    const std::string m_name;
    const Direction m_direction;
    const GUID m_id;
};

} // namespace standin
