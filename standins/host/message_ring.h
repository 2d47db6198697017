#pragma once

#include "platform/bytes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace standin {

/// Whole messages from exactly one writer thread to exactly one reader thread, in order, in a store whose
/// size is fixed at construction. Takes no lock and allocates nothing after construction, so the writer may
/// be a real-time thread.
class MessageRing {
public:
    /// `room` in bytes; each message takes its size and four more. The store is written through here, so that
    /// the writer takes no page fault the first time through it: make the ring on a thread that may wait.
    explicit MessageRing(std::size_t room);

    /// [writer] Stores the message, or nothing when it does not fit in the room that is free.
    bool push(ByteView message);

    /// [reader] Moves the oldest message into `message`, whose capacity is kept, or returns false when there
    /// is none.
    bool pop(Bytes& message);

    /// [reader] The size of the oldest message, or nothing when there is none.
    std::optional<std::size_t> nextSize() const;

    /// [reader] Copies the oldest message, of `nextSize()` bytes, to `bytes` unless that is null, and takes
    /// it out of the ring. Only when there is one.
    void popInto(std::uint8_t* bytes);

private:
    using Length = std::uint32_t;

    void copyIn(std::uint64_t at, const std::uint8_t* bytes, std::size_t count);
    void copyOut(std::uint64_t at, std::uint8_t* bytes, std::size_t count) const;

    const std::size_t m_room;
    const std::unique_ptr<std::uint8_t[]> m_store;
    /// Bytes ever written and ever read; each side writes its own and reads the other's.
    alignas(64) std::atomic<std::uint64_t> m_written = 0;
    alignas(64) std::atomic<std::uint64_t> m_read = 0;
};

} // namespace standin
