/*
 * Opens a parsed definition file and hands out its sections, all charging one shared allowance, so
 * that a loader's total reading is bounded however many sections it opens.
 */
#include "console/description/definition_file.h"

#include "console/description/conversions.h"

namespace {

// A long file gets room to be read whole.
constexpr qint64 kAllowancePerLine = 256;

} // namespace

DefinitionFile::DefinitionFile(const QString& path)
    : m_path(path)
    , m_file(findParsedFile(path))
{
    // Noted before the check below throws, so that the trail already names this file when
    // `tryLoad` records the failure.
    DefinitionTrail::noteFile(path, m_file != nullptr);
    require(m_file != nullptr, "readable file");
    m_allowance =
        std::make_shared<ReadingAllowance>(kMaxAllocation + kAllowancePerLine * m_file->lineCount());
}

std::optional<DefinitionSection> DefinitionFile::findSection(const QByteArray& name,
                                                             const QByteArray& after) const
{
    const auto* found = m_file->section(name, after);
    return found ? std::optional(DefinitionSection(*m_file, *found, *m_allowance, m_path, name))
                 : std::nullopt;
}

DefinitionSection DefinitionFile::section(const QByteArray& name, const QByteArray& after) const
{
    auto found = findSection(name, after);
    // A section that is found gets noted by its own lookups; a missing one has none, so it is
    // noted here before the throw.
    if (!found)
        DefinitionTrail::noteSection(m_path, name, false);
    require(found.has_value(), name.constData());
    return *std::move(found);
}

std::vector<DefinitionSection> DefinitionFile::sectionsListedIn(const QByteArray& list) const
{
    std::vector<DefinitionSection> sections;
    // The order of the list is kept, and a name listed twice yields its section twice.
    for (const QByteArray& name : section(list).items())
        sections.push_back(section(name));
    return sections;
}
