#include "standins/host/project_lock.h"

#include <stdexcept>

namespace standin {

FileLock lockProject(const std::filesystem::path& project)
{
    FileLock lock(project);
    if (const std::optional<pid_t> holder = lock.otherHolder()) {
        throw std::runtime_error("the project " + project.string() + " is in use by " + otherHost(*holder)
                                 + "; --project FILE opens another");
    }
    return lock;
}

} // namespace standin
