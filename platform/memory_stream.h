#pragma once

#include "platform/bytes.h"
#include "platform/com_object.h"
#include "platform/stream.h"

/// A stream in memory: writing appends, and reading goes on from the start.
class KVPLATFORM_EXPORT MemoryStream : public ComObject<IStream> {
public:
    explicit MemoryStream(Bytes bytes = {});

    HRESULT Read(void* buffer, std::uint32_t size, std::uint32_t* done) override;
    HRESULT Write(const void* bytes, std::uint32_t size, std::uint32_t* done) override;

    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
    std::size_t m_readPosition = 0;
};
