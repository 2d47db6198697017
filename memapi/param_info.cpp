/*
 * Moves one parameter between a proxy and a stream. Reader and writer must keep the same field
 * order, or the values land in the wrong fields.
 */
#include "memapi/param_info.h"

#include "memapi/mem_proxy.h"

#include <QDataStream>

namespace {

TParamInfo recordOf(const IMemAPI::TSingleAddress& address, int value, short b)
{
    TParamInfo record{address, value};
    // Zero is a real `b` and replaces the proxy's; -1 keeps it.
    if (b >= 0)
        record.b = b;
    return record;
}

} // namespace

TParamInfoReader::TParamInfoReader(QDataStream* stream)
{
    if (stream)
        read(*stream);
}

void TParamInfoReader::read(QDataStream& stream)
{
    TParamInfo record;
    stream >> record.c >> record.a >> record.b >> record.value;
    // A failed read also drops the record of an earlier one. The stream keeps its error status, so
    // later reads come out empty too until that is reset.
    m_record = stream.status() == QDataStream::Ok ? std::optional(record) : std::nullopt;
}

TParamInfoWriter::TParamInfoWriter(const TMemProxy& proxy, int value, QDataStream* stream, short b)
    : TParamInfoWriter(recordOf(proxy, value, b), stream)
{}

TParamInfoWriter::TParamInfoWriter(const TParamInfo& record, QDataStream* stream)
    : m_record(record)
{
    if (stream)
        write(*stream);
}

void TParamInfoWriter::write(QDataStream& stream) const
{
    stream << m_record.c << m_record.a << m_record.b << m_record.value;
}
