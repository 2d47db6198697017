#include "console/description/definition_record.h"

#include "console/description/conversions.h"
#include "console/description/definition_error.h"

#include <cstdlib>

namespace {

// Reads as far as the digits go, and keeps the low 32 bits so that FFFFFFFF is -1.
int leadingNumber(const QByteArray& field, int base)
{
    return static_cast<int>(std::strtoll(field.constData(), nullptr, base));
}

} // namespace

DefinitionRecord::DefinitionRecord(QByteArray value, QByteArray delimiters)
    : m_value(std::move(value))
    , m_delimiters(std::move(delimiters))
{
    skipDelimiters();
}

void DefinitionRecord::skip(int fields)
{
    for (; fields > 0 && !atEnd(); --fields)
        token();
}

QByteArray DefinitionRecord::token()
{
    const qsizetype start = m_position;
    while (!atEnd() && !m_delimiters.contains(m_value.at(m_position)))
        ++m_position;
    QByteArray field = m_value.mid(start, m_position - start);
    skipDelimiters();
    return field;
}

int DefinitionRecord::number()
{
    return leadingNumber(token(), 10);
}

int DefinitionRecord::hexNumber()
{
    return leadingNumber(token(), 16);
}

Bytes DefinitionRecord::bytes(int count)
{
    Bytes result;
    require(hexToBytes(token().trimmed(), result, count), "hexadecimal bytes");
    return result;
}

Address DefinitionRecord::address(int length)
{
    return Address(bytes(requireRange(length, 1, Address::kMaxLength, "address length")));
}

void DefinitionRecord::skipDelimiters()
{
    while (!atEnd() && m_delimiters.contains(m_value.at(m_position)))
        ++m_position;
}
