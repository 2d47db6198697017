#pragma once

#include "include/mem_api.h"
#include "memapi/export.h"

#include <optional>

/// One copied parameter. In a stream it is 10 bytes: c, a and b with 16 bits each, then the value with 32.
struct TParamInfo : IMemAPI::TSingleAddress {
    std::int32_t value = 0;
};

class KVMEMAPI_EXPORT TParamInfoReader {
public:
    /// Reads one record, unless the stream is null.
    explicit TParamInfoReader(QDataStream* stream);

    /// Reads the next record.
    void read(QDataStream& stream);

    /// Empty when nothing was read, or when the stream ended inside the record.
    std::optional<TParamInfo> record() const { return m_record; }

private:
    std::optional<TParamInfo> m_record;
};

class KVMEMAPI_EXPORT TParamInfoWriter {
public:
    /// Both write the record at once, unless the stream is null. A negative `b` stands for the proxy's.
    TParamInfoWriter(const TMemProxy& proxy, int value, QDataStream* stream, short b = -1);
    TParamInfoWriter(const TParamInfo& record, QDataStream* stream);

    void write(QDataStream& stream) const;

private:
    TParamInfo m_record;
};
