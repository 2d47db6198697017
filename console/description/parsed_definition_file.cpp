/*
 * Splits the text of a definition file into named sections of keys and values, and keeps parsed
 * files in a cache shared by all threads. The constructor goes through the text once: a header
 * closes the open section and starts the next, and entries before the first header are dropped.
 * Repeated keys and repeated section names are kept in file order.
 */
#include "console/description/parsed_definition_file.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kMaxLineLength = 511;
constexpr auto kNotFound = std::string_view::npos;

std::string_view takeLine(std::string_view& text)
{
    // The limit includes the line feed. A longer line falls into pieces that are parsed and
    // counted as lines of their own: 600 characters without a line feed become 511 and 89.
    const std::size_t lineFeed = text.substr(0, kMaxLineLength).find('\n');
    const std::string_view line = text.substr(0, lineFeed == kNotFound ? kMaxLineLength : lineFeed + 1);
    text.remove_prefix(line.size());
    return line;
}

QByteArrayView viewOf(std::string_view text)
{
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// Both brackets before the comment make a header, whatever else the line holds.
std::optional<QByteArrayView> sectionName(std::string_view line)
{
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    // Without a semicolon `find` returns `npos`, the largest value, so the comparison lets the
    // line pass.
    if (open == kNotFound || close == kNotFound || close > line.find(';'))
        return std::nullopt;
    return viewOf(line.substr(open + 1, close - open - 1));
}

std::optional<std::pair<QByteArrayView, QByteArrayView>> keyAndValue(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == kNotFound || line.find(';') < equals)
        return std::nullopt;
    // Nothing is trimmed but the end of the value: `name= Bass ;x` gives the key `name` and the
    // value ` Bass ` with both spaces.
    const std::string_view rest = line.substr(equals + 1);
    return std::pair(viewOf(line.substr(0, equals)), viewOf(rest.substr(0, rest.find_first_of("\t;\r\n"))));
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

std::optional<QByteArrayView> ParsedDefinitionFile::Section::value(QByteArrayView key, int repeat) const
{
    const auto found = m_keys.find(key);
    if (found == m_keys.end() || repeat < -1)
        return std::nullopt;
    int entry = found->second;
    for (; repeat > 0 && m_entries[entry].next >= 0; --repeat)
        entry = m_entries[entry].next;
    return m_entries[entry].value;
}

void ParsedDefinitionFile::Section::close()
{
    // Walked backwards, each entry meets the later occurrences of its key first.
    m_keys.reserve(m_entries.size());
    for (int entry = static_cast<int>(m_entries.size()) - 1; entry >= 0; --entry) {
        // For a key at entries 0, 2 and 5, the map holds 5, then 2, then 0, while entry 2 gets 5
        // as its next and entry 0 gets 2.
        const auto [first, isFirst] = m_keys.try_emplace(m_entries[entry].key, entry);
        if (!isFirst)
            m_entries[entry].next = std::exchange(first->second, entry);
    }
}

ParsedDefinitionFile::ParsedDefinitionFile(QByteArray contents)
    : m_contents(std::move(contents))
{
    Section* current = nullptr;
    for (std::string_view rest(m_contents.constData(), m_contents.size()); !rest.empty();) {
        const std::string_view line = takeLine(rest);
        ++m_lineCount;
        // Done before the header test, so that the line of the next header still counts as this
        // section's end.
        if (current)
            current->endLine = m_lineCount;

        if (const auto name = sectionName(line)) {
            if (current)
                current->close();
            // Adding a section may move earlier ones of the same name, so the old pointer must not
            // be used after this; its section is already closed.
            current = &m_sections[*name].emplace_back();
            current->endLine = m_lineCount;
        } else if (const auto entry = keyAndValue(line); entry && current) {
            current->add(entry->first, entry->second);
        }
    }
    if (current)
        current->close();
}

const ParsedDefinitionFile::Section* ParsedDefinitionFile::section(QByteArrayView name,
                                                                   QByteArrayView after) const
{
    const auto found = m_sections.find(name);
    if (found == m_sections.end())
        return nullptr;
    const std::vector<Section>& named = found->second;
    if (after.isEmpty())
        return &named.front();

    const Section* earlier = section(after);
    if (!earlier)
        return nullptr;
    const auto later = std::partition_point(named.begin(), named.end(), [&](const Section& candidate) {
        return candidate.endLine < earlier->endLine;
    });
    return later == named.end() ? nullptr : &*later;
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
    // Held during the parse too, so two threads that ask for the same new path read it once.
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
