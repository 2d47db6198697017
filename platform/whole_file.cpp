#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

/// A new file beside a target. It is removed again unless it has taken the target's place.
class Draft {
public:
    Draft() = default;
    Draft(const Draft&) = delete;
    Draft& operator=(const Draft&) = delete;

    ~Draft()
    {
        if (m_descriptor < 0)
            return;
        close(m_descriptor);
        if (!m_path.empty())
            unlink(m_path.c_str());
    }

    // Not mkstemp: the user's umask must decide the permissions of a new file.
    bool createBeside(const fs::path& target)
    {
        static std::atomic<unsigned> serial = 0;
        do {
            m_path = target.parent_path()
                     / (".draft-" + std::to_string(getpid()) + '-' + std::to_string(++serial));
            m_descriptor = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
        } while (m_descriptor < 0 && errno == EEXIST);
        return m_descriptor >= 0;
    }

    // Best effort: not every file system knows permissions.
    void setPermissions(fs::perms permissions) const
    {
        fchmod(m_descriptor, static_cast<mode_t>(permissions));
    }

    bool writeToDisk(ByteView bytes) const
    {
        while (!bytes.empty()) {
            const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
            if (written >= 0)
                bytes = bytes.subspan(static_cast<std::size_t>(written));
            else if (errno != EINTR)
                return false;
        }
        return fsync(m_descriptor) == 0;
    }

    bool takePlaceOf(const fs::path& target)
    {
        if (rename(m_path.c_str(), target.c_str()) != 0)
            return false;
        m_path.clear();
        return true;
    }

private:
    fs::path m_path;
    int m_descriptor = -1;
};

} // namespace

std::optional<Bytes> readFile(const fs::path& file)
{
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        return std::nullopt;

    // The size comes from the open file, because the name may be given to a new one at any time.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;

    Bytes contents(static_cast<std::size_t>(size));
    if (!in.seekg(0).read(reinterpret_cast<char*>(contents.data()), size))
        return std::nullopt;
    return contents;
}

std::error_code replaceFile(const fs::path& file, ByteView contents)
{
    std::error_code error;
    const fs::path target = fs::weakly_canonical(file, error);
    if (error)
        return error;

    const fs::file_status old = fs::status(target, error);
    if (fs::exists(old) && !fs::is_regular_file(old))
        return make_error_code(fs::is_directory(old) ? std::errc::is_a_directory : std::errc::not_supported);
    if (fs::exists(old) && access(target.c_str(), W_OK) != 0)
        return lastError();

    Draft draft;
    if (!draft.createBeside(target))
        return lastError();
    if (fs::exists(old))
        draft.setPermissions(old.permissions());
    if (!draft.writeToDisk(contents) || !draft.takePlaceOf(target))
        return lastError();
    return {};
}

} // namespace platform
