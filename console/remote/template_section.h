#pragma once

#include "console/description/ini_file_job.h"

#include <functional>

/// What is wrong with a console template, in the words that the user is shown. Never leaves the reader.
struct TemplateError {
    QString message;
};

/// Makes the error of a malformed item. Items are read by the thousand and are seldom malformed, so the text
/// is composed only when it is thrown.
using TemplateErrorMaker = std::function<TemplateError()>;

/// The fields of one item, every one required: a missing one throws the error given.
class TemplateItem {
public:
    TemplateItem(const QByteArray& value, const char* delimiters, TemplateErrorMaker malformed);
    TemplateItem(const QByteArray& value, const char* delimiters, TemplateError malformed);

    QByteArray token();
    QString text() { return QString::fromLatin1(token()); }
    QString optionalText() { return m_record.text(); }
    int number() { return DefinitionRecord(token(), {}).looseNumber(); }
    int hexNumber() { return DefinitionRecord(token(), {}).looseHexNumber(); }
    std::uint8_t hexByte() { return static_cast<std::uint8_t>(hexNumber()); }

    /// As many bytes as the field has pairs of digits.
    Address address() { return Address(bytesOf(token())); }
    Bytes bytesOf(const QByteArray& hexPairs) const;

    void require(bool condition) const;

private:
    DefinitionRecord m_record;
    TemplateErrorMaker m_malformed;
};

/// One section of a console template. What is absent or unusable throws a `TemplateError`.
class TemplateSection {
public:
    /// The messages say "is not found" or "was not found", depending on the section.
    enum class Tense { Is, Was };

    /// Keys repeat where two lists share a section. A key that stands only once serves both.
    enum class Line { First = 0, Second = 1 };

    static constexpr const char* kSize = "Size";
    static constexpr const char* kCommas = ",\n";
    static constexpr const char* kCommasOrBlanks = " ,\t\n";

    TemplateSection(const QString& path, const QByteArray& name, Tense tense = Tense::Is);

    /// The first section of that name from this one on.
    TemplateSection subSection(const QByteArray& name) const;

    const QByteArray& name() const { return m_name; }

    std::optional<int> findNumber(const char* key) const;
    int number(const char* key) const;
    QByteArray value(const char* key) const;

    /// A number above 0.
    int positive(const char* key) const;

    /// The length of a list.
    int count(const char* key = kSize) const;

    /// Item `n` of the list whose length stands under `countKey`.
    QByteArray item(int n, const char* countKey = kSize, Line line = Line::First) const;
    QByteArray item(int n, Tense tense) const;

    /// Valid as long as this section.
    TemplateItem fields(int n, const char* delimiters) const;

    /// Of a section that must have exactly one item.
    QByteArray onlyItem() const;

    /// Calls `read` with the fields and the number of each item.
    void forEachItem(const char* delimiters, const std::function<void(TemplateItem&, int)>& read) const;

    TemplateError badValue(int number, const char* key = kSize) const;

private:
    QByteArray item(int n, const char* countKey, Line line, Tense tense) const;
    QString place() const;

    CIniFileJob m_job;
    QByteArray m_name;
    QByteArray m_subName;
    Tense m_tense;
};
