#pragma once

#include "console/description/byte_key_hash.h"
#include "console/export.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

/// The sections of one definition file. It never changes, so any thread may read it. Keys, names and values
/// are views into the file's text, which it keeps.
class KVCONSOLE_EXPORT ParsedDefinitionFile {
public:
    class Section {
    public:
        int endLine = 0; ///< The line of the next header, or the file's last.

        /// Occurrence `repeat` of the key, or its last when there are fewer. -1 counts as 0.
        std::optional<QByteArrayView> value(QByteArrayView key, int repeat = -1) const;

    private:
        friend class ParsedDefinitionFile;

        struct Entry {
            QByteArrayView key;
            QByteArrayView value;
            int next = -1; ///< The entry of the same key's next occurrence, or -1.
        };

        void add(QByteArrayView key, QByteArrayView value) { m_entries.push_back({key, value}); }

        /// Indexes the keys once the section's lines are all read.
        void close();

        std::vector<Entry> m_entries;                                ///< In file order.
        std::unordered_map<QByteArrayView, int, ByteKeyHash> m_keys; ///< Each key's first entry.
    };

    explicit ParsedDefinitionFile(QByteArray contents);

    /// The first section of that name, or the first that does not stand before the section `after`.
    const Section* section(QByteArrayView name, QByteArrayView after = {}) const;

    int lineCount() const { return m_lineCount; }

private:
    QByteArray m_contents;
    std::unordered_map<QByteArrayView, std::vector<Section>, ByteKeyHash> m_sections;
    int m_lineCount = 0;
};

/// Null when the file cannot be opened.
KVCONSOLE_EXPORT std::shared_ptr<const ParsedDefinitionFile> parseFile(const QString& path);

/// [any thread] Parses a path at its first use and keeps the result for good, also that of a missing file.
KVCONSOLE_EXPORT std::shared_ptr<const ParsedDefinitionFile> findParsedFile(const QString& path);

/// [any thread] For a tool that rewrites definition files as it runs. Readers keep the parse that they have.
KVCONSOLE_EXPORT void forgetParsedFiles();
