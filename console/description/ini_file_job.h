#pragma once

#include "console/description/definition_section.h"

/// Reads a definition file one current section at a time, and answers false for what is absent. A loader for
/// which every absence is the same failure reads better with `DefinitionFile`.
class KVCONSOLE_EXPORT CIniFileJob {
public:
    explicit CIniFileJob(const QString& path);

    bool isOpen() const { return m_file != nullptr; }

    /// See `DefinitionFile::findSection`. After a failure no section is current.
    bool selectSection(const QByteArray& name, const QByteArray& after = {});

    /// Both leave `out` alone when the key is absent. A value that is no number reads as 0.
    bool getString(const DefinitionKey& key, QByteArray& out, int repeat = -1) const;
    bool getInt(const DefinitionKey& key, int& out, int repeat = -1) const;

    /// A "first" operation begins to split a text into fields, as `DefinitionRecord` does, and a "next"
    /// operation goes on with the calling thread's latest split.
    static QByteArray firstToken(const QByteArray& text,
                                 const char* delimiters = DefinitionRecord::kDelimiters);
    static QString firstTokenString(const QByteArray& text,
                                    const char* delimiters = DefinitionRecord::kDelimiters);
    static int firstInt(const QByteArray& text, const char* delimiters = DefinitionRecord::kDelimiters);
    static int firstHex(const QByteArray& text, const char* delimiters = DefinitionRecord::kDelimiters);
    static QByteArray nextToken();
    static int nextInt();
    static int nextHex();

private:
    std::shared_ptr<const ParsedDefinitionFile> m_file;
    const ParsedDefinitionFile::Section* m_section = nullptr;
};
