#include "console/description/definition_section.h"

namespace {

// Some lists may leave items out, so a count cannot be checked against the section's own keys.
constexpr int kAlwaysPlausibleCount = 256;

} // namespace

DefinitionSection::DefinitionSection(const ParsedDefinitionFile& file,
                                     const ParsedDefinitionFile::Section& section)
    : m_file(&file)
    , m_section(&section)
{}

std::optional<QByteArray> DefinitionSection::findValue(const DefinitionKey& key, int repeat) const
{
    const QByteArray* found = m_section->value(key.text, repeat);
    return found ? std::optional(*found) : std::nullopt;
}

QByteArray DefinitionSection::value(const DefinitionKey& key) const
{
    const QByteArray* found = m_section->value(key.text);
    require(found, key.text.constData());
    return *found;
}

int DefinitionSection::number(const DefinitionKey& key) const
{
    return value(key).trimmed().toInt();
}

std::optional<DefinitionRecord> DefinitionSection::findRecord(const DefinitionKey& key) const
{
    return has(key) ? std::optional(record(key)) : std::nullopt;
}

int DefinitionSection::count(const DefinitionKey& key) const
{
    return requireRange(number(key), 0, std::max(m_file->lineCount(), kAlwaysPlausibleCount), "count");
}

std::vector<QByteArray> DefinitionSection::items() const
{
    std::vector<QByteArray> values;
    for (int item = 0, size = count(); item < size; ++item)
        values.push_back(value(item));
    return values;
}

std::vector<DefinitionRecord> DefinitionSection::records() const
{
    const std::vector<QByteArray> values = items();
    return {values.begin(), values.end()};
}
