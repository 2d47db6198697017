#include "console/description/parsed_definition_file.h"

#include <QFile>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kMaxLineLength = 511;
constexpr auto kNotFound = std::string_view::npos;

std::string_view takeLine(std::string_view& text)
{
    const std::size_t lineFeed = text.substr(0, kMaxLineLength).find('\n');
    const std::string_view line = text.substr(0, lineFeed == kNotFound ? kMaxLineLength : lineFeed + 1);
    text.remove_prefix(line.size());
    return line;
}

QByteArray copyOf(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// Both brackets before the comment make a header, whatever else the line holds.
std::optional<QByteArray> sectionName(std::string_view line)
{
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    if (open == kNotFound || close == kNotFound || close > line.find(';'))
        return std::nullopt;
    return copyOf(line.substr(open + 1, close - open - 1));
}

void addValue(ParsedDefinitionFile::Section& section, std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == kNotFound || line.find(';') < equals)
        return;
    const std::string_view rest = line.substr(equals + 1);
    section.values[copyOf(line.substr(0, equals))].append(
        copyOf(rest.substr(0, rest.find_first_of("\t;\r\n"))));
}

struct DefinitionCache {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const ParsedDefinitionFile>> files;
};

DefinitionCache& definitionCache()
{
    static DefinitionCache cache;
    return cache;
}

} // namespace

const QByteArray* ParsedDefinitionFile::Section::value(const QByteArray& key, int repeat) const
{
    const auto found = values.constFind(key);
    if (found == values.cend() || repeat < -1)
        return nullptr;
    return &found->at(std::clamp<qsizetype>(repeat, 0, found->size() - 1));
}

ParsedDefinitionFile::ParsedDefinitionFile(QByteArrayView contents)
{
    Section* current = nullptr;
    for (std::string_view rest(contents.data(), contents.size()); !rest.empty();) {
        const std::string_view line = takeLine(rest);
        ++m_lineCount;
        if (current)
            current->endLine = m_lineCount;

        if (const auto name = sectionName(line))
            current = &m_sections[*name].emplace_back(Section{m_lineCount, {}});
        else if (current)
            addValue(*current, line);
    }
}

const ParsedDefinitionFile::Section* ParsedDefinitionFile::section(const QByteArray& name,
                                                                   const QByteArray& after) const
{
    const auto named = m_sections.constFind(name);
    if (named == m_sections.cend())
        return nullptr;
    if (after.isEmpty())
        return &named->front();

    const Section* earlier = section(after);
    if (!earlier)
        return nullptr;
    const auto found = std::partition_point(named->begin(), named->end(), [&](const Section& candidate) {
        return candidate.endLine < earlier->endLine;
    });
    return found == named->end() ? nullptr : &*found;
}

std::shared_ptr<const ParsedDefinitionFile> parseFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::make_shared<const ParsedDefinitionFile>(file.readAll());
}

std::shared_ptr<const ParsedDefinitionFile> findParsedFile(const QString& path)
{
    auto& [mutex, files] = definitionCache();
    const std::scoped_lock lock(mutex);
    auto entry = files.find(path);
    if (entry == files.end())
        entry = files.insert(path, parseFile(path));
    return *entry;
}

void forgetParsedFiles()
{
    auto& [mutex, files] = definitionCache();
    const std::scoped_lock lock(mutex);
    files.clear();
}
