/*
 * Claims a project's lock when built and, on each confirm, looks again for another holder, turning
 * one into an exception.
 */
#include "standins/host/project_lock.h"

#include <stdexcept>

namespace standin {

// m_lock is built from m_project, so the two must stay declared in this order.
ProjectLock::ProjectLock(const ProjectFile& project)
    : m_project(project.file())
    , m_lock(m_project, project.isHostsOwn() ? FileLock::Folder::MadeAgain : FileLock::Folder::Given)
{
    // Throwing here destroys m_lock, as it is already built.
    if (const std::optional<pid_t> holder = m_lock.otherHolder())
        throw std::runtime_error(inUse(*holder));
}

void ProjectLock::confirm() const
{
    if (const std::optional<pid_t> holder = m_lock.otherHolder())
        throw std::runtime_error("cannot save " + m_project.string() + ": " + inUse(*holder));
}

std::string ProjectLock::inUse(pid_t holder) const
{
    return "the project " + m_project.string() + " is in use by " + otherHost(holder)
           + "; --project FILE opens another";
}

} // namespace standin
