/*
 * Splits one value into fields and converts them, moving a single read position from left to
 * right. The private `field` does the cutting; the public readers take one field each and differ
 * in how strictly they convert it. Strict numbers pass through `numberIn`, which rejects trailing
 * text and overflow, while loose ones keep whatever digits `parse` found. As each read moves the
 * position, callers must ask for fields in the order in which they stand.
 */
#include "console/description/definition_record.h"

#include "console/description/conversions.h"
#include "console/description/definition_error.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

struct Parsed {
    long long value = 0;
    bool whole = false; ///< Digits, and nothing but blanks after them.
};

// Reads as far as the digits go.
Parsed parse(QByteArrayView field, int base)
{
    // `strtoll` stops at the first character that is no digit of the base: "12 " is whole, "12a"
    // gives 12 but is not whole, and "abc" gives 0 with `end` still at the start.
    const auto read = [base](const char* text) {
        char* end = nullptr;
        Parsed parsed{std::strtoll(text, &end, base), false};
        parsed.whole = end != text && QByteArrayView(end).trimmed().isEmpty();
        return parsed;
    };
    // Fields are short: most need no copy on the heap to end in a zero.
    constexpr qsizetype kShortField = 63;
    if (field.size() > kShortField)
        return read(field.toByteArray().constData());
    std::array<char, kShortField + 1> text{};
    std::ranges::copy(field, text.begin());
    return read(text.data());
}

} // namespace

std::optional<int> numberIn(QByteArrayView text, int base)
{
    // `strtoll` clamps a number too long for it to the limits of `long long`, which the range
    // check then rejects along with values such as 3000000000.
    const Parsed parsed = parse(text, base);
    return parsed.whole && std::in_range<int>(parsed.value) ? std::optional(static_cast<int>(parsed.value))
                                                            : std::nullopt;
}

DefinitionRecord::DefinitionRecord(QByteArray value, QByteArrayView delimiters)
    : m_value(std::move(value))
{
    for (const char delimiter : delimiters)
        m_delimiters.set(static_cast<unsigned char>(delimiter));
    // Leading delimiters go at once, so a value made up of delimiters alone is at its end from the
    // start.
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
    return wholeNumber(10);
}

int DefinitionRecord::hexNumber()
{
    return wholeNumber(16);
}

int DefinitionRecord::looseNumber()
{
    return static_cast<int>(parse(field(), 10).value);
}

int DefinitionRecord::looseHexNumber()
{
    return static_cast<int>(parse(field(), 16).value);
}

int DefinitionRecord::wholeNumber(int base)
{
    // Only a missing field counts as 0; one that is there but holds no number throws.
    if (atEnd())
        return 0;
    const std::optional<int> number = numberIn(field(), base);
    require(number.has_value(), base == 16 ? "a hexadecimal number" : "a number");
    return *number;
}

Bytes DefinitionRecord::bytes(int count)
{
    Bytes result;
    require(hexToBytes(token().trimmed(), result, count), "hexadecimal bytes");
    return result;
}

Address DefinitionRecord::address(int length)
{
    // The length is checked before the field is taken, so a bad length fails without moving the
    // position.
    return Address(bytes(requireRange(length, 1, Address::kMaxLength, "address length")));
}

QByteArrayView DefinitionRecord::field()
{
    // The view points into `m_value` and lasts no longer than this record. For "a,,b," the first
    // call returns "a" and skips both commas, the second returns "b" and leaves the record at its
    // end.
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
