/*
 * Keeps messages, each behind its four-byte length, in a circular store shared by one writer and
 * one reader. `push` copies length and bytes in, then publishes both with a single release store
 * of `m_written`, which the reader's acquire load pairs with. `popInto` hands the room back the
 * same way through `m_read`. Both counters run on past the room and are reduced only when bytes
 * are copied.
 */
#include "standins/host/message_ring.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace standin {

MessageRing::MessageRing(std::size_t room)
    : m_room(room)
    , m_store(std::make_unique<std::uint8_t[]>(room))
{}

bool MessageRing::push(ByteView message)
{
    const std::uint64_t written = m_written.load(std::memory_order_relaxed);
    // With a room of 16, 20 bytes written and 10 read, 6 are free: a message of 2 bytes just fits,
    // one of 3 does not.
    const std::uint64_t free = m_room - (written - m_read.load(std::memory_order_acquire));
    if (message.size() > std::numeric_limits<Length>::max() || sizeof(Length) + message.size() > free)
        return false;

    const auto length = static_cast<Length>(message.size());
    copyIn(written, reinterpret_cast<const std::uint8_t*>(&length), sizeof length);
    copyIn(written + sizeof length, message.data(), message.size());
    m_written.store(written + sizeof length + message.size(), std::memory_order_release);
    return true;
}

bool MessageRing::pop(Bytes& message)
{
    const std::optional<std::size_t> size = nextSize();
    if (!size)
        return false;
    message.resize(*size);
    popInto(message.data());
    return true;
}

std::optional<std::size_t> MessageRing::nextSize() const
{
    const std::uint64_t read = m_read.load(std::memory_order_relaxed);
    if (read == m_written.load(std::memory_order_acquire))
        return std::nullopt;
    Length length = 0;
    copyOut(read, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
    return length;
}

void MessageRing::popInto(std::uint8_t* bytes)
{
    const std::uint64_t read = m_read.load(std::memory_order_relaxed);
    Length length = 0;
    copyOut(read, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
    if (bytes)
        copyOut(read + sizeof length, bytes, length);
    // Stored only after the copy, since the writer may overwrite these bytes from here on.
    m_read.store(read + sizeof length + length, std::memory_order_release);
}

void MessageRing::copyIn(std::uint64_t at, const std::uint8_t* bytes, std::size_t count)
{
    // An empty message may come with a null pointer, which `memcpy` must not get.
    if (count == 0)
        return;
    const std::size_t start = at % m_room;
    // With a room of 16, 4 bytes at 30 start at 14: two go there, two at the front.
    const std::size_t first = std::min(count, m_room - start);
    std::memcpy(m_store.get() + start, bytes, first);
    std::memcpy(m_store.get(), bytes + first, count - first);
}

void MessageRing::copyOut(std::uint64_t at, std::uint8_t* bytes, std::size_t count) const
{
    if (count == 0)
        return;
    const std::size_t start = at % m_room;
    const std::size_t first = std::min(count, m_room - start);
    std::memcpy(bytes, m_store.get() + start, first);
    std::memcpy(bytes + first, m_store.get(), count - first);
}

} // namespace standin
