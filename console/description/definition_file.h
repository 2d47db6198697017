#pragma once

#include "console/description/definition_section.h"

/// The checked way to read a definition file, for use inside `tryLoad`:
///
///     return tryLoad([&] {
///         const DefinitionFile file(path);
///         for (DefinitionRecord& row : file.section("header").records())
///             m_rows.push_back({row.number(), row.address(3)});
///     });
///
/// Braces read the fields in order; the arguments of a call do not. One object serves one loader,
/// whose allowance it holds.
class KVCONSOLE_EXPORT DefinitionFile {
public:
    /// Throws a `DefinitionError` when the file cannot be read.
    explicit DefinitionFile(const QString& path);

    /// With `after`, the first section of that name that does not stand before the one so named.
    std::optional<DefinitionSection> findSection(const QByteArray& name, const QByteArray& after = {}) const;

    /// The same for a required section.
    DefinitionSection section(const QByteArray& name, const QByteArray& after = {}) const;

    /// The sections that the items of a list name, all required.
    std::vector<DefinitionSection> sectionsListedIn(const QByteArray& list) const;

    /// The section asked for last, and whether the file has it: where a `DefinitionError` arose, for a loader
    /// that reads its sections one after the other.
    struct Place {
        QByteArray section;
        bool found = false;
    };
    const Place& lastPlace() const { return *m_place; }

private:
    std::shared_ptr<const ParsedDefinitionFile> m_file;
    std::shared_ptr<ReadingAllowance> m_allowance;
    std::shared_ptr<Place> m_place = std::make_shared<Place>();
};
