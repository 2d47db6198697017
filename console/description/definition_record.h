#pragma once

#include "console/description/address.h"
#include "console/export.h"

#include <QString>

#include <bitset>
#include <optional>

/// The text as a number of that base, with blanks around it, or none. A number outside the range of `int`
/// is none too.
KVCONSOLE_EXPORT std::optional<int> numberIn(QByteArrayView text, int base);

/// The fields of one value, read from left to right. Runs of delimiters separate them, so none is empty.
///
/// Past the last field a text is empty and a number is 0. Numbers, bytes and addresses are never made up: a
/// field that is no number, or bytes that are short or no hexadecimal, throw a `DefinitionError`. Only a
/// "loose" number, for what nothing relies on, reads as far as the digits go.
class KVCONSOLE_EXPORT DefinitionRecord {
public:
    static constexpr const char* kDelimiters = "\t,";

    explicit DefinitionRecord(QByteArray value = {}, QByteArrayView delimiters = kDelimiters);

    bool atEnd() const { return m_position == m_value.size(); }
    void skip(int fields = 1);

    QByteArray token();
    QString text() { return QString::fromLatin1(token()); }
    int number();
    int numberOr(int fallback) { return atEnd() ? fallback : number(); }
    int hexNumber();
    int looseNumber();
    int looseHexNumber();

    /// The low byte of a decimal number.
    std::uint8_t lowByte() { return static_cast<std::uint8_t>(number()); }
    /// The low byte of a loose number.
    std::uint8_t looseLowByte() { return static_cast<std::uint8_t>(looseNumber()); }

    /// The first `count` pairs of digits of the next field. A count of 0 takes the field all the same.
    Bytes bytes(int count);
    std::uint8_t hexByte() { return bytes(1).front(); }

    /// A length of 0 is what an unknown MIDI type has, and fails.
    Address address(int length);

private:
    int wholeNumber(int base);
    QByteArrayView field();
    bool isDelimiter(char c) const { return m_delimiters.test(static_cast<unsigned char>(c)); }
    void skipDelimiters();

    QByteArray m_value;
    std::bitset<256> m_delimiters;
    qsizetype m_position = 0;
};
