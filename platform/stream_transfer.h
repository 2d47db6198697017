#pragma once

#include "platform/bytes.h"
#include "platform/stream.h"

namespace detail {

constexpr HRESULT transferStatus(HRESULT status, bool complete)
{
    if (failed(status))
        return status;
    return toStatus(status == S_OK && complete);
}

} // namespace detail

// Both answer `S_OK` for all of the bytes, the stream's own failure, or `E_FAIL` for fewer bytes.

inline HRESULT readExactly(IStream& stream, std::span<std::uint8_t> buffer)
{
    std::uint32_t done = 0;
    const HRESULT status = stream.Read(buffer.data(), buffer.size(), &done);
    return detail::transferStatus(status, done == buffer.size());
}

inline HRESULT writeExactly(IStream& stream, ByteView bytes)
{
    std::uint32_t done = 0;
    const HRESULT status = stream.Write(bytes.data(), bytes.size(), &done);
    return detail::transferStatus(status, done == bytes.size());
}
