/*
 * Moves bytes through a ring in at most two copies, up to the end of the storage and then from its
 * start. Equal positions mean full or empty, so the byte count decides.
 */
#include "utilities/circular_buffer.h"

#include <algorithm>

CircularBuffer::CircularBuffer(long capacity)
    : m_data(std::max(capacity, 0L))
{}

long CircularBuffer::write(const unsigned char* bytes, long count)
{
    count = std::min(count, capacity() - avail());
    // This return also keeps a ring of capacity 0 away from the modulo below.
    if (count <= 0)
        return 0;

    // With capacity 10, head 8 and 5 bytes, 2 go to the end and 3 to the start, and the head
    // becomes 3.
    const long beforeEnd = std::min(count, capacity() - head());
    std::copy_n(bytes, beforeEnd, m_data.data() + head());
    std::copy_n(bytes + beforeEnd, count - beforeEnd, m_data.data());
    m_head = (head() + count) % capacity();
    m_avail += count;
    return count;
}

long CircularBuffer::read(unsigned char* bytes, long count)
{
    count = std::min(count, avail());
    if (count <= 0)
        return 0;

    if (bytes) {
        const long beforeEnd = std::min(count, capacity() - tail());
        std::copy_n(m_data.data() + tail(), beforeEnd, bytes);
        std::copy_n(m_data.data(), count - beforeEnd, bytes + beforeEnd);
    }
    m_tail = (tail() + count) % capacity();
    m_avail -= count;
    return count;
}

unsigned char* CircularBuffer::contiguous(long count)
{
    const bool inOnePiece = count >= 0 && count <= avail() && count <= capacity() - tail();
    return inOnePiece ? m_data.data() + tail() : nullptr;
}
