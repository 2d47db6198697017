/*
 * Offers two separate services: keyed lookups in the current section of a parsed file, and the
 * splitting of a text into fields. Lookups find nothing until `selectSection` has succeeded.
 * Splitting involves no object: its position lives in one record per thread, which a "first" call
 * replaces and the "next" calls advance.
 */
#include "console/description/ini_file_job.h"

namespace {

DefinitionRecord& currentSplit()
{
    // A new "first" call on the same thread, even inside a loop over `nextToken`, ends the split
    // in progress. Other threads are not disturbed.
    thread_local DefinitionRecord split;
    return split;
}

DefinitionRecord& beginSplit(const QByteArray& text, const char* delimiters)
{
    // The caller reads from the stored record itself, so the next "next" call goes on at the
    // second field.
    return currentSplit() = DefinitionRecord(text, delimiters);
}

} // namespace

CIniFileJob::CIniFileJob(const QString& path)
    : m_file(findParsedFile(path))
{}

bool CIniFileJob::selectSection(const QByteArray& name, const QByteArray& after)
{
    m_section = m_file ? m_file->section(name, after) : nullptr;
    return m_section != nullptr;
}

bool CIniFileJob::getString(const DefinitionKey& key, QByteArray& out, int repeat) const
{
    const auto found = m_section ? m_section->value(key.text, repeat) : std::nullopt;
    if (found)
        out = found->toByteArray();
    return found.has_value();
}

bool CIniFileJob::getInt(const DefinitionKey& key, int& out, int repeat) const
{
    QByteArray text;
    if (!getString(key, text, repeat))
        return false;
    out = text.trimmed().toInt();
    return true;
}

QByteArray CIniFileJob::firstToken(const QByteArray& text, const char* delimiters)
{
    return beginSplit(text, delimiters).token();
}

QString CIniFileJob::firstTokenString(const QByteArray& text, const char* delimiters)
{
    return beginSplit(text, delimiters).text();
}

int CIniFileJob::firstInt(const QByteArray& text, const char* delimiters)
{
    return beginSplit(text, delimiters).looseNumber();
}

int CIniFileJob::firstHex(const QByteArray& text, const char* delimiters)
{
    return beginSplit(text, delimiters).looseHexNumber();
}

QByteArray CIniFileJob::nextToken()
{
    return currentSplit().token();
}

int CIniFileJob::nextInt()
{
    return currentSplit().looseNumber();
}

int CIniFileJob::nextHex()
{
    return currentSplit().looseHexNumber();
}
