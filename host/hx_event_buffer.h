#pragma once

#include "platform/halyard/midi_event.h"

#include <mutex>
#include <optional>
#include <vector>

/// A ring of received events, which owns their blocks. Allocates only when it is made. Any thread may call.
class HxEventBuffer {
public:
    explicit HxEventBuffer(std::size_t capacity);
    ~HxEventBuffer();

    /// Takes over the event's block. A full ring drops the event.
    void push(HostMidiEvent event);
    /// The oldest event, whose block is now the caller's.
    std::optional<HostMidiEvent> pop();
    /// Drops every event.
    void drain();
    std::size_t count() const;

private:
    mutable std::mutex m_mutex;
    std::vector<HostMidiEvent> m_slots;
    std::size_t m_oldest = 0;
    std::size_t m_count = 0;
};
