#include "platform/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kDraftMark = ".draft-";
// Room in a hidden name beside a target for its mark and what follows it, such as a draft's process id,
// serial number and separators.
constexpr std::size_t kHiddenNameReserve = 40;
// The longest target name that a hidden name holds whole.
constexpr std::size_t kWholeNameLimit = NAME_MAX - kHiddenNameReserve;
// A longer one is cut and followed by this mark and the hash of all of it in hexadecimal digits.
constexpr char kCutMark = '~';
constexpr std::size_t kHashDigits = 16;
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325;
constexpr std::uint64_t kFnvPrime = 0x100000001b3;
// As many symbolic links as the kernel follows in one name (its MAXSYMLINKS).
constexpr int kLinkLimit = 40;

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

int renameWithoutReplacingAt(const char* from, const char* to)
{
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

/// False with `errno` set where `to` exists already.
bool renameWithoutReplacing(const fs::path& from, const fs::path& to, const RenameCalls& calls)
{
    if (calls.renameWithoutReplacing(from.c_str(), to.c_str()) == 0)
        return true;
    // Not every file system, nor every kernel, can rename without replacing; a new link can't replace either.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (calls.link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
    // A file system without links can still rename, though only by replacing. A name that another process
    // takes between this check and the rename is lost; only here is that left open, as a project that cannot
    // be moved aside would keep the host from starting.
    struct stat taken {};
    if (lstat(to.c_str(), &taken) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && rename(from.c_str(), to.c_str()) == 0;
}

/// FNV-1a: the same in every process and every build, so that any save can find the drafts of another.
std::uint64_t hashOf(std::string_view text)
{
    std::uint64_t hash = kFnvOffset;
    for (const char byte : text)
        hash = (hash ^ static_cast<unsigned char>(byte)) * kFnvPrime;
    return hash;
}

/// The start of the names of every draft of a target, and of no other target's.
std::string draftPrefix(const fs::path& target)
{
    return hiddenNameBeside(target, kDraftMark);
}

/// The process that wrote a draft, from a name of the form prefix, process id, '-', serial number.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    const char* const end = name.data() + name.size();
    pid_t writer = 0;
    const auto [dash, error] = std::from_chars(name.data() + prefix.size(), end, writer);
    if (error != std::errc() || writer <= 0 || dash == end || *dash != '-')
        return std::nullopt;
    const std::string_view serial(dash + 1, end);
    if (serial.empty() || serial.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return writer;
}

/// Whether no process holds the lock of a draft. Where the file system keeps no locks, only its name can
/// tell.
bool isUnlocked(int descriptor)
{
    return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

/// Removes the drafts of this target that saves left when their process was killed. A draft stays while its
/// process lives and while anyone holds its lock, which also guards a writer in another process namespace.
void removeStaleDrafts(const fs::path& target)
{
    const std::string prefix = draftPrefix(target);
    std::error_code error;
    for (fs::directory_iterator entry(target.parent_path(), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const fs::path& draft = entry->path();
        const std::optional<pid_t> writer = writerOf(draft.filename().string(), prefix);
        if (!writer || isAlive(*writer))
            continue;
        const int descriptor = open(draft.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // The lock is checked on the open file, and meanwhile another save may have removed it and a new
        // writer with the same process id may have made a draft of the same name. No call removes a file by
        // its descriptor, so only the short step from the check of its name to the removal stays open to
        // that.
        struct stat status {};
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && isUnlocked(descriptor)
            && isStillNamed(draft, status))
            unlink(draft.c_str());
        close(descriptor);
    }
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

    // Not mkstemp: the user's umask must decide the permissions of a new file. The name carries the writer's
    // process id and its lock is held until the end where the file system keeps locks, so that a later save
    // can tell a draft left behind.
    bool createBeside(const fs::path& target)
    {
        static std::atomic<unsigned> serial = 0;
        do {
            m_path = target.parent_path()
                     / (draftPrefix(target) + std::to_string(getpid()) + '-' + std::to_string(++serial));
            m_descriptor = open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
        } while (m_descriptor < 0 && errno == EEXIST);
        if (m_descriptor < 0)
            return false;
        flock(m_descriptor, LOCK_EX | LOCK_NB);
        return true;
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

// A long target name is cut to fit. The cut one is one byte longer than any whole one, so that the two kinds
// never meet.
std::string hiddenNameBeside(const fs::path& target, std::string_view mark)
{
    const std::string name = target.filename().string();
    if (name.size() <= kWholeNameLimit)
        return '.' + name + std::string(mark);
    std::array<char, kHashDigits + 1> hash{};
    std::snprintf(hash.data(), hash.size(), "%016llx", static_cast<unsigned long long>(hashOf(name)));
    return '.' + name.substr(0, kWholeNameLimit - kHashDigits) + kCutMark + hash.data() + std::string(mark);
}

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

// Only a last link whose target does not exist yet is left for the loop: every other one is resolved with the
// folders that the path passes.
fs::path whereLinksLead(const fs::path& name, std::error_code& error)
{
    fs::path path = fs::absolute(name, error);
    for (int links = 0; !error; ++links) {
        fs::path found = fs::weakly_canonical(path, error);
        if (error)
            break;
        const fs::file_status status = fs::symlink_status(found, error);
        if (status.type() == fs::file_type::not_found)
            error.clear();
        if (error)
            break;
        if (!fs::is_symlink(status))
            return found;
        if (links == kLinkLimit) {
            error = make_error_code(std::errc::too_many_symbolic_link_levels);
            break;
        }
        const fs::path target = fs::read_symlink(found, error);
        path = found.parent_path() / target;
    }
    return {};
}

std::error_code replaceFile(const fs::path& file, ByteView contents)
{
    std::error_code error;
    const fs::path target = whereLinksLead(file, error);
    if (error)
        return error;

    const fs::file_status old = fs::status(target, error);
    if (fs::exists(old) && !fs::is_regular_file(old))
        return make_error_code(fs::is_directory(old) ? std::errc::is_a_directory : std::errc::not_supported);
    if (fs::exists(old) && access(target.c_str(), W_OK) != 0)
        return lastError();

    // Before the new draft, so that the room of old ones is free for it.
    removeStaleDrafts(target);
    Draft draft;
    if (!draft.createBeside(target))
        return lastError();
    if (fs::exists(old))
        draft.setPermissions(old.permissions());
    if (!draft.writeToDisk(contents) || !draft.takePlaceOf(target))
        return lastError();
    return {};
}

bool isAlive(pid_t process)
{
    return kill(process, 0) == 0 || errno == EPERM;
}

bool isStillNamed(const fs::path& name, const struct stat& opened)
{
    struct stat now {};
    return lstat(name.c_str(), &now) == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino;
}

const RenameCalls kSystemRenameCalls{renameWithoutReplacingAt, link};

// A name that looks free may be taken before a rename to it, so the rename itself refuses a taken one
// wherever the file system can; `renameWithoutReplacing` says where one check is left open.
fs::path renameToFreeName(const fs::path& file, const fs::path& name, std::error_code& error,
                          const RenameCalls& calls)
{
    fs::path free = name;
    for (int again = 2; !renameWithoutReplacing(file, free, calls); ++again) {
        if (errno != EEXIST) {
            error = lastError();
            return {};
        }
        free = name.string() + '-' + std::to_string(again);
    }
    error.clear();
    return free;
}

} // namespace platform
