#include "console/description/definition_trail.h"

#include <utility>

namespace {

thread_local DefinitionTrail* t_innermost = nullptr;

} // namespace

DefinitionTrail::DefinitionTrail()
    : m_outer(std::exchange(t_innermost, this))
{}

DefinitionTrail::~DefinitionTrail()
{
    t_innermost = m_outer;
}

QString DefinitionTrail::fault() const
{
    if (!m_fault)
        return {};
    if (!m_fault->readable)
        return m_fault->path + " cannot be read";
    if (m_fault->section.isEmpty())
        return m_fault->path + " is damaged";
    return QString("%1: the section [%2] is %3")
        .arg(m_fault->path, QString::fromLatin1(m_fault->section), m_fault->found ? "damaged" : "missing");
}

void DefinitionTrail::noteFile(const QString& path, bool readable)
{
    if (t_innermost)
        t_innermost->m_last = {path, readable, {}, true};
}

void DefinitionTrail::noteSection(const QString& path, const QByteArray& section, bool found)
{
    if (!t_innermost)
        return;
    // Most lookups follow one in the same section, whose texts share their bytes with those noted.
    Place& last = t_innermost->m_last;
    if (last.readable && last.found == found && last.section.constData() == section.constData()
        && last.path.constData() == path.constData())
        return;
    last = {path, true, section, found};
}

void DefinitionTrail::noteOutcome(bool loaded)
{
    // A load inside another may fail where the outer one goes on without it.
    if (t_innermost)
        t_innermost->m_fault = loaded ? std::nullopt : std::optional(t_innermost->m_last);
}
