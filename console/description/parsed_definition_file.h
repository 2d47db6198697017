#pragma once

#include "console/export.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <memory>

/// The sections of one definition file. It never changes, so any thread may read it.
class KVCONSOLE_EXPORT ParsedDefinitionFile {
public:
    struct Section {
        int endLine = 0;                             ///< The line of the next header, or the file's last.
        QHash<QByteArray, QList<QByteArray>> values; ///< Every occurrence of each key, in file order.

        /// Occurrence `repeat` of the key, or its last when there are fewer. -1 counts as 0.
        const QByteArray* value(const QByteArray& key, int repeat = -1) const;
    };

    explicit ParsedDefinitionFile(QByteArrayView contents);

    /// The first section of that name, or the first that does not stand before the section `after`.
    const Section* section(const QByteArray& name, const QByteArray& after = {}) const;

    int lineCount() const { return m_lineCount; }

private:
    QHash<QByteArray, QList<Section>> m_sections;
    int m_lineCount = 0;
};

/// Null when the file cannot be opened.
KVCONSOLE_EXPORT std::shared_ptr<const ParsedDefinitionFile> parseFile(const QString& path);

/// [any thread] Parses a path at its first use and keeps the result for good, also that of a missing file.
KVCONSOLE_EXPORT std::shared_ptr<const ParsedDefinitionFile> findParsedFile(const QString& path);

/// [any thread] For a tool that rewrites definition files as it runs. Readers keep the parse that they have.
KVCONSOLE_EXPORT void forgetParsedFiles();
