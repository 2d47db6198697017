#pragma once

#include "standins/host/message_ring.h"
#include "standins/host/midi_port.h"
#include "standins/host/wake_descriptor.h"

#include <atomic>
#include <thread>

namespace standin {

/// Carries the messages of one input from the thread that they arrive on, which must never be kept waiting
/// (JACK's process thread), to the input's receiver on a thread of the relay's own, in the order they came.
class InputRelay {
public:
    /// Room in the ring for more than a whole download of the instrument's memory.
    static constexpr std::size_t kRoom = 1 << 20;

    /// `portName` names the input in what standard error is told.
    InputRelay(std::string portName, MidiPort::Receiver receiver);
    InputRelay(const InputRelay&) = delete;
    InputRelay& operator=(const InputRelay&) = delete;

    ~InputRelay();

    /// Hands on what has arrived, then ends the thread. What arrives later stays in the ring.
    void stop();

    /// [the one thread that messages arrive on] Copies the message and returns: never waits for a lock nor
    /// allocates. What the ring has no room for is lost, and standard error says so once.
    void arrive(ByteView message);

private:
    void run();

    const std::string m_portName;
    const MidiPort::Receiver m_receiver;
    MessageRing m_ring{kRoom};
    std::atomic<bool> m_lost = false;
    std::atomic<bool> m_stopping = false;
    WakeDescriptor m_wake{"cannot relay MIDI input"};
    std::thread m_thread;
};

} // namespace standin
