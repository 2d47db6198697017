#pragma once

#include "utilities/export.h"

#include <atomic>
#include <vector>

/// Byte ring for exactly one writer thread and one reader thread. Takes no lock. A negative count moves
/// nothing.
class KVUTILITIES_EXPORT CircularBuffer {
public:
    explicit CircularBuffer(long capacity);

    /// [writer] Stores as many of the bytes as fit and returns that number.
    long write(const unsigned char* bytes, long count);

    /// [reader] Takes up to `count` bytes and returns their number. With null they are dropped.
    long read(unsigned char* bytes, long count);

    /// [reader] The next `count` bytes, left in the ring; null unless they are there in one piece.
    unsigned char* contiguous(long count);

    /// [any thread] The number of bytes held, the write position and the read position.
    long avail() const { return m_avail; }
    long head() const { return m_head; }
    long tail() const { return m_tail; }

private:
    long capacity() const { return std::ssize(m_data); }

    std::vector<unsigned char> m_data;
    std::atomic<long> m_head = 0;
    std::atomic<long> m_tail = 0;
    /// Changes only after the bytes have moved: this is what hands them to the other thread.
    std::atomic<long> m_avail = 0;
};
