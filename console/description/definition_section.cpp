/*
 * Looks up keys in one section and converts their values, throwing where a required one is missing
 * or malformed. Lookups funnel through `findValue`, which notes the section on the trail and
 * charges the allowance, so the other readers need do neither. Lists rest on `count`, whose bound
 * keeps a damaged size from driving a huge loop.
 */
#include "console/description/definition_section.h"

namespace {

// Some lists may leave items out, so a count cannot be checked against the section's own keys.
constexpr int kAlwaysPlausibleCount = 256;

// About what a loader makes of one line, besides its text.
constexpr int kLookupWeight = 64;

} // namespace

DefinitionSection::DefinitionSection(const ParsedDefinitionFile& file,
                                     const ParsedDefinitionFile::Section& section,
                                     ReadingAllowance& allowance, QString path, QByteArray name)
    : m_file(&file)
    , m_section(&section)
    , m_allowance(&allowance)
    , m_path(std::move(path))
    , m_name(std::move(name))
{}

std::optional<QByteArray> DefinitionSection::findValue(const DefinitionKey& key, int repeat) const
{
    // Noted even when the key turns out to be missing, as the caller's `require` then fails on
    // this section.
    DefinitionTrail::noteSection(m_path, m_name, true);
    const auto found = m_section->value(key.text, repeat);
    // A miss costs the fixed weight too, so probing for absent keys also uses up the allowance.
    spend(kLookupWeight + (found ? found->size() : 0));
    return found ? std::optional(found->toByteArray()) : std::nullopt;
}

QByteArray DefinitionSection::value(const DefinitionKey& key) const
{
    const auto found = findValue(key);
    require(found.has_value(), key.text.constData());
    return *found;
}

int DefinitionSection::number(const DefinitionKey& key) const
{
    const std::optional<int> number = numberIn(value(key), 10);
    require(number.has_value(), key.text.constData());
    return *number;
}

std::optional<DefinitionRecord> DefinitionSection::findRecord(const DefinitionKey& key) const
{
    const auto found = findValue(key);
    return found ? std::optional(DefinitionRecord(*found)) : std::nullopt;
}

int DefinitionSection::count(const DefinitionKey& key) const
{
    // A file of 1000 lines may claim up to 1000 items, one of 40 lines still up to 256.
    return requireRange(number(key), 0, std::max(m_file->lineCount(), kAlwaysPlausibleCount), "count");
}

std::vector<QByteArray> DefinitionSection::items() const
{
    std::vector<QByteArray> values;
    // The size is read once, and a gap in the numbering throws instead of shortening the list, so
    // an index always matches its key.
    for (int item = 0, size = count(); item < size; ++item)
        values.push_back(value(item));
    return values;
}

std::vector<DefinitionRecord> DefinitionSection::records() const
{
    const std::vector<QByteArray> values = items();
    // Building from the iterator range constructs each record in place, which its explicit
    // constructor permits.
    return {values.begin(), values.end()};
}
