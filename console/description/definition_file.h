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
/// whose allowance it holds. It notes the file, and each required section that is missing, on the thread's
/// `DefinitionTrail`.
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

private:
    QString m_path;
    std::shared_ptr<const ParsedDefinitionFile> m_file;
    std::shared_ptr<ReadingAllowance> m_allowance;
};
