#pragma once

#include "platform/bytes.h"

#include <cstdint>
#include <string>

namespace test {

/// How many messages went by, and a digest of them all in their order, as text that two processes of one
/// build give alike.
class MessageTally {
public:
    void add(ByteView message)
    {
        ++m_count;
        // FNV-1a over the length and the bytes, so that no two sequences of messages run together.
        mix(message.size());
        for (const std::uint8_t byte : message)
            mix(byte);
    }

    std::size_t count() const { return m_count; }
    std::string text() const { return std::to_string(m_count) + ' ' + std::to_string(m_digest); }

private:
    void mix(std::uint64_t value) { m_digest = (m_digest ^ value) * 0x100000001B3; }

    std::size_t m_count = 0;
    std::uint64_t m_digest = 0xCBF29CE484222325;
};

} // namespace test
