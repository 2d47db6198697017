#pragma once

#include "console/description/definition_error.h"
#include "console/description/definition_record.h"
#include "console/description/parsed_definition_file.h"
#include "console/description/reading_allowance.h"

#include <optional>

/// A key: a word, the number of a list item, or both, as in "info3".
struct DefinitionKey {
    DefinitionKey(const char* word)
        : text(word)
    {}
    DefinitionKey(QByteArray word)
        : text(std::move(word))
    {}
    DefinitionKey(int item)
        : text(QByteArray::number(item))
    {}
    DefinitionKey(const char* word, int item)
        : text(word + QByteArray::number(item))
    {}

    QByteArray text;
};

/// One section, valid as long as its `DefinitionFile`. What is asked for without a fallback is required: its
/// absence throws a `DefinitionError`. So does any lookup once the file's allowance is used up.
///
/// Every lookup notes the section on the thread's `DefinitionTrail`, so that a check made on what was read
/// before the next lookup in another section lays its fault here.
class KVCONSOLE_EXPORT DefinitionSection {
public:
    DefinitionSection(const ParsedDefinitionFile& file, const ParsedDefinitionFile::Section& section,
                      ReadingAllowance& allowance, QString path, QByteArray name);

    bool has(const DefinitionKey& key) const { return findValue(key).has_value(); }

    /// `repeat` picks a later occurrence of the key.
    std::optional<QByteArray> findValue(const DefinitionKey& key, int repeat = -1) const;
    QByteArray value(const DefinitionKey& key) const;
    QString text(const DefinitionKey& key) const { return QString::fromLatin1(value(key)); }

    /// The whole value as a decimal number, blanks around it allowed. Anything else throws.
    int number(const DefinitionKey& key) const;
    int numberOr(const DefinitionKey& key, int fallback) const { return has(key) ? number(key) : fallback; }

    /// For a value that nothing relies on: 0 where it is no number.
    int looseNumber(const DefinitionKey& key) const { return numberIn(value(key), 10).value_or(0); }
    int looseNumberOr(const DefinitionKey& key, int fallback) const
    {
        return has(key) ? looseNumber(key) : fallback;
    }

    std::optional<DefinitionRecord> findRecord(const DefinitionKey& key) const;
    DefinitionRecord record(const DefinitionKey& key) const { return DefinitionRecord(value(key)); }

    /// The length of a list: not negative, and no longer than a file of this size could mean.
    int count(const DefinitionKey& key = "size") const;

    /// The items 0 to "size" - 1, every one required.
    std::vector<QByteArray> items() const;
    std::vector<DefinitionRecord> records() const;

    /// Accounts for what a loader is about to make that is far larger than the lines it has read.
    void spend(qint64 bytes) const { m_allowance->spend(bytes); }

private:
    const ParsedDefinitionFile* m_file;
    const ParsedDefinitionFile::Section* m_section;
    ReadingAllowance* m_allowance;
    QString m_path;
    QByteArray m_name;
};
