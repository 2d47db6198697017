#pragma once

#include "standins/host/file_lock.h"
#include "standins/host/project_file.h"

namespace standin {

/// Holds a host's project for as long as this lives, so that no other host opens it meanwhile and the one
/// that ends last overwrites the other's saves. What fails throws `std::runtime_error`.
class ProjectLock {
public:
    /// When another host holds the project, throws with a text that says so, by which process, and how to
    /// open another.
    explicit ProjectLock(const ProjectFile& project);

    /// [any thread] Before each save: throws the same text, after the reason why the save fails, when another
    /// host has held the project since the start, as where its lock was removed meanwhile.
    void confirm() const;

private:
    std::string inUse(pid_t holder) const;

    std::filesystem::path m_project;
    FileLock m_lock;
};

} // namespace standin
