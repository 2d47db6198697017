/*
 * Reads one section of an INI template file and turns missing or malformed values into a
 * `TemplateError` that tells where they were. Constructing a `TemplateSection` selects the section
 * or throws, so the methods can rely on a selected one. Scalars come by key, while lists pair a
 * count with items keyed from 0. `fields` and `forEachItem` wrap an item in a `TemplateItem`,
 * which hands out its fields from left to right and reports a bad one through `badValue`.
 */
#include "console/remote/template_section.h"

#include "console/description/conversions.h"

namespace {

constexpr int kMaxCount = 0xFFFF;

QString notFound(TemplateSection::Tense tense)
{
    return tense == TemplateSection::Tense::Is ? "is not found..." : "was not found...";
}

TemplateError missingKey(const QByteArray& key, const QString& place, TemplateSection::Tense tense)
{
    return {QString("Keyword \"%1\" %2\n%3").arg(QLatin1String(key), notFound(tense), place)};
}

} // namespace

TemplateItem::TemplateItem(const QByteArray& value, const char* delimiters, TemplateErrorMaker malformed)
    : m_record(value, delimiters)
    , m_malformed(std::move(malformed))
{}

// For an error that is ready beforehand; the maker returns a copy of it on each call.
TemplateItem::TemplateItem(const QByteArray& value, const char* delimiters, TemplateError malformed)
    : TemplateItem(value, delimiters, [error = std::move(malformed)] { return error; })
{}

QByteArray TemplateItem::token()
{
    require(!m_record.atEnd());
    return m_record.token();
}

Bytes TemplateItem::bytesOf(const QByteArray& hexPairs) const
{
    const QByteArray digits = hexPairs.trimmed();
    Bytes bytes;
    // Asks for half as many bytes as there are digits: "7F01" has 4 digits and must give 2 bytes.
    require(hexToBytes(digits, bytes, static_cast<int>(digits.size() / 2)));
    return bytes;
}

void TemplateItem::require(bool condition) const
{
    if (!condition)
        throw m_malformed();
}

TemplateSection::TemplateSection(const QString& path, const QByteArray& name, Tense tense)
    : m_job(path)
    , m_name(name)
    , m_tense(tense)
{
    if (!m_job.selectSection(name))
        throw TemplateError{QString("A section %1 : [%2]\n").arg(notFound(tense), QLatin1String(name))};
}

TemplateSection TemplateSection::subSection(const QByteArray& name) const
{
    // The selection is made on a copy, and the parent's own members stay as they are. If it fails,
    // `place` names the parent.
    TemplateSection sub = *this;
    sub.m_subName = name;
    if (!sub.m_job.selectSection(name, m_name))
        throw missingKey(name, place(), m_tense);
    return sub;
}

std::optional<int> TemplateSection::findNumber(const char* key) const
{
    int number = 0;
    return m_job.getInt(key, number) ? std::optional(number) : std::nullopt;
}

int TemplateSection::number(const char* key) const
{
    if (const auto found = findNumber(key))
        return *found;
    throw missingKey(key, place(), m_tense);
}

QByteArray TemplateSection::value(const char* key) const
{
    QByteArray found;
    if (!m_job.getString(key, found))
        throw missingKey(key, place(), m_tense);
    return found;
}

int TemplateSection::positive(const char* key) const
{
    const int found = number(key);
    // Zero is refused here, whereas `count` allows it.
    if (found <= 0)
        throw TemplateError{
            QString("Number of \"%1\" is not right...(%2)\n%3").arg(key, QString::number(found), place())};
    return found;
}

int TemplateSection::count(const char* key) const
{
    const int found = number(key);
    // 0 and 65535 pass, -1 and 65536 do not. The limit bounds the loops that run up to this
    // number.
    if (found < 0 || found > kMaxCount)
        throw badValue(found, key);
    return found;
}

QByteArray TemplateSection::item(int n, const char* countKey, Line line) const
{
    return item(n, countKey, line, m_tense);
}

QByteArray TemplateSection::item(int n, Tense tense) const
{
    return item(n, kSize, Line::First, tense);
}

QByteArray TemplateSection::item(int n, const char* countKey, Line line, Tense tense) const
{
    QByteArray found;
    // `n` is the key itself; `countKey` serves the message only.
    if (!m_job.getString(n, found, static_cast<int>(line)))
        throw TemplateError{QString("This number %1\n %2 - ITEM [%3] - NUMBER [%4]")
                                .arg(notFound(tense), place(), countKey, QString::number(n))};
    return found;
}

TemplateItem TemplateSection::fields(int n, const char* delimiters) const
{
    // The lambda holds `this`, so the item must not outlive the section. In
    // `section(name).forEachItem(...)` the temporary lives until the loop is done.
    return {item(n), delimiters, [this, n] { return badValue(n); }};
}

QByteArray TemplateSection::onlyItem() const
{
    if (const int size = number(kSize); size != 1)
        throw TemplateError{QString("A value of \"%1\" must be 1, but becomes %2...\n%3")
                                .arg(kSize, QString::number(size), place())};
    return item(0);
}

void TemplateSection::forEachItem(const char* delimiters,
                                  const std::function<void(TemplateItem&, int)>& read) const
{
    for (int n = 0, size = count(); n < size; ++n) {
        TemplateItem each = fields(n, delimiters);
        read(each, n);
    }
}

TemplateError TemplateSection::badValue(int number, const char* key) const
{
    return {QString("A value is not right...\n %1 - ITEM [%2] - NUMBER [%3]")
                .arg(place(), key, QString::number(number))};
}

QString TemplateSection::place() const
{
    const QString section = QString("SECTION [%1]").arg(QLatin1String(m_name));
    // Gives "SECTION [A]" or, within a sub section, "SECTION [A] - SUB SECTION [B]".
    return m_subName.isEmpty() ? section : section + " - SUB SECTION [" + QLatin1String(m_subName) + ']';
}
