/*
 * Keeps a byte stream in one growing buffer, where writes append at the end and reads advance a
 * position of their own.
 */
#include "platform/memory_stream.h"

#include <algorithm>

MemoryStream::MemoryStream(Bytes bytes)
    : m_bytes(std::move(bytes))
{}

HRESULT MemoryStream::Read(void* buffer, std::uint32_t size, std::uint32_t* done)
{
    const ByteView rest = ByteView(m_bytes).subspan(m_readPosition);
    const ByteView taken = rest.first(std::min<std::size_t>(size, rest.size()));
    std::ranges::copy(taken, static_cast<std::uint8_t*>(buffer));
    m_readPosition += taken.size();
    setOptional(done, static_cast<std::uint32_t>(taken.size()));
    // With 3 bytes left, a request for 8 copies 3 and answers `S_FALSE`; a request for 0 answers
    // `S_OK`.
    return taken.size() == size ? S_OK : S_FALSE;
}

HRESULT MemoryStream::Write(const void* bytes, std::uint32_t size, std::uint32_t* done)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    m_bytes.insert(m_bytes.end(), first, first + size);
    setOptional(done, size);
    return S_OK;
}
