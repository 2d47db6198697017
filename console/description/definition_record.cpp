#include "console/description/definition_record.h"

#include "console/description/conversions.h"
#include "console/description/definition_error.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Reads as far as the digits go, and keeps the low 32 bits so that FFFFFFFF is -1.
int leadingNumber(QByteArrayView field, int base)
{
    // Fields are short: most need no copy on the heap to end in a zero.
    constexpr qsizetype kShortField = 63;
    if (field.size() > kShortField)
        return static_cast<int>(std::strtoll(field.toByteArray().constData(), nullptr, base));
    std::array<char, kShortField + 1> text{};
    std::ranges::copy(field, text.begin());
    return static_cast<int>(std::strtoll(text.data(), nullptr, base));
}

} // namespace

DefinitionRecord::DefinitionRecord(QByteArray value, QByteArrayView delimiters)
    : m_value(std::move(value))
{
    for (const char delimiter : delimiters)
        m_delimiters.set(static_cast<unsigned char>(delimiter));
    skipDelimiters();
}

void DefinitionRecord::skip(int fields)
{
    for (; fields > 0 && !atEnd(); --fields)
        token();
}

QByteArray DefinitionRecord::token()
{
    return field().toByteArray();
}

int DefinitionRecord::number()
{
    return leadingNumber(field(), 10);
}

int DefinitionRecord::hexNumber()
{
    return leadingNumber(field(), 16);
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

QByteArrayView DefinitionRecord::field()
{
    const qsizetype start = m_position;
    while (!atEnd() && !isDelimiter(m_value.at(m_position)))
        ++m_position;
    const QByteArrayView field = QByteArrayView(m_value).sliced(start, m_position - start);
    skipDelimiters();
    return field;
}

void DefinitionRecord::skipDelimiters()
{
    while (!atEnd() && isDelimiter(m_value.at(m_position)))
        ++m_position;
}
