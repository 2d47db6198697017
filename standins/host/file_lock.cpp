#include "standins/host/file_lock.h"

#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace standin {
namespace {

constexpr std::string_view kLockMark = ".lock";

// The holder writes its process id just after it has taken the lock.
constexpr auto kHolderWait = 200ms;
constexpr auto kHolderPoll = 5ms;
// How often a holder looks whether its lock file is still there: well within a second.
constexpr auto kKeepInterval = 250ms;

/// The process whose id the lock file holds, if it still lives: one that was killed left its own.
std::optional<pid_t> writtenHolder(int descriptor)
{
    std::array<char, 24> text{};
    const ssize_t count = pread(descriptor, text.data(), text.size(), 0);
    pid_t holder = 0;
    if (count <= 0 || std::from_chars(text.data(), text.data() + count, holder).ec != std::errc()
        || holder <= 0 || !platform::isAlive(holder))
        return std::nullopt;
    return holder;
}

pid_t holderOf(int descriptor)
{
    const auto deadline = std::chrono::steady_clock::now() + kHolderWait;
    for (;;) {
        if (const std::optional<pid_t> holder = writtenHolder(descriptor))
            return *holder;
        if (std::chrono::steady_clock::now() >= deadline)
            return 0;
        std::this_thread::sleep_for(kHolderPoll);
    }
}

/// Whether the name still leads to the open file: a holder that let go removed it.
bool isStillNamed(const fs::path& name, int descriptor)
{
    struct stat opened {};
    return fstat(descriptor, &opened) == 0 && platform::isStillNamed(name, opened);
}

/// Where a save puts the new file, so that every name of it finds the same lock. Links that lead round in a
/// loop lead nowhere: the loop's own name is the file, as it is the one that is moved aside.
fs::path lockedFile(const fs::path& file)
{
    std::error_code error;
    fs::path target = platform::whereLinksLead(file, error);
    if (error == std::errc::too_many_symbolic_link_levels) {
        const fs::path name = fs::absolute(file, error).lexically_normal();
        if (!error)
            target = fs::weakly_canonical(name.parent_path(), error) / name.filename();
    }
    if (error)
        throw std::runtime_error("cannot lock " + file.string() + ": " + error.message());
    return target;
}

} // namespace

/// The lock's file and what is known of its holder, shared by the owner's threads and the keeper.
class FileLock::Holder {
public:
    Holder(const fs::path& file, Folder folder);
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder();

    std::optional<pid_t> otherHolder()
    {
        const std::scoped_lock lock(m_mutex);
        keep();
        return m_otherHolder;
    }

    /// Whether this holds the lock and is to keep it.
    bool isKept() const { return m_kept; }

    /// [keeper] Takes the lock again whenever it has gone, until it is lost or `stop` is requested.
    void keepUntil(const std::stop_token& stop);

private:
    enum class Attempt {
        Held,
        HeldByAnother,
        /// The process may go on without the lock: see `otherHolder`.
        Unlocked,
        /// The folder could take a lock, but this one was not made; `errno` tells why.
        Failed,
    };

    Attempt tryToHold();
    /// Takes the lock again where its file is no longer the one held. Where that fails, the next call tries
    /// again; where another process holds it, it is lost.
    void keep();
    void tellHolder() const;

    const fs::path m_lockFile;
    const Folder m_folder;
    std::mutex m_mutex;
    std::condition_variable_any m_stopped;
    int m_descriptor = -1;
    std::optional<pid_t> m_otherHolder;
    bool m_kept = false;
};

FileLock::Holder::Holder(const fs::path& file, Folder folder)
    : m_lockFile([&] {
        const fs::path target = lockedFile(file);
        return target.parent_path() / platform::hiddenNameBeside(target, kLockMark);
    }())
    , m_folder(folder)
{
    const Attempt attempt = tryToHold();
    if (attempt == Attempt::Failed)
        throw std::runtime_error("cannot lock " + m_lockFile.string() + ": " + std::strerror(errno));
    m_kept = attempt == Attempt::Held;
}

// Removed while still held, so that whoever opened it meanwhile finds it gone and makes a new one; never
// where the name has come to lead to another holder's.
FileLock::Holder::~Holder()
{
    if (m_descriptor < 0)
        return;
    if (isStillNamed(m_lockFile, m_descriptor))
        unlink(m_lockFile.c_str());
    close(m_descriptor);
}

void FileLock::Holder::keepUntil(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (m_kept) {
        m_stopped.wait_for(lock, stop, kKeepInterval, [] { return false; });
        if (stop.stop_requested())
            return;
        keep();
    }
}

void FileLock::Holder::keep()
{
    if (!m_kept || (m_descriptor >= 0 && isStillNamed(m_lockFile, m_descriptor)))
        return;
    // Nobody can open the old file any more: its name leads elsewhere or nowhere.
    if (m_descriptor >= 0)
        close(std::exchange(m_descriptor, -1));
    if (m_folder == Folder::MadeAgain) {
        std::error_code ignored;
        fs::create_directories(m_lockFile.parent_path(), ignored);
    }
    m_kept = tryToHold() != Attempt::HeldByAnother;
}

// After the lock is taken, the name must still lead to the very file locked: a holder that let go, or anyone
// else, may have removed it, and another process may have made and locked a new one meanwhile. Then, or where
// a signal came, it tries again.
FileLock::Holder::Attempt FileLock::Holder::tryToHold()
{
    for (;;) {
        // Not inherited by the programs that the editor starts, which would hold it beyond the host's end.
        m_descriptor = open(m_lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, DEFFILEMODE);
        const bool writable = m_descriptor >= 0;
        // The lock of another user who may write here is still found where this one may only read.
        if (m_descriptor < 0 && (errno == EACCES || errno == EROFS))
            m_descriptor = open(m_lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (m_descriptor < 0) {
            const int reason = errno;
            const bool folderWritable = access(m_lockFile.parent_path().c_str(), W_OK) == 0;
            errno = reason;
            return folderWritable ? Attempt::Failed : Attempt::Unlocked;
        }

        if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int reason = errno;
            if (reason == EWOULDBLOCK)
                m_otherHolder = holderOf(m_descriptor);
            close(std::exchange(m_descriptor, -1));
            if (reason == EINTR)
                continue;
            return reason == EWOULDBLOCK ? Attempt::HeldByAnother : Attempt::Unlocked;
        }
        if (!isStillNamed(m_lockFile, m_descriptor)) {
            close(std::exchange(m_descriptor, -1));
            continue;
        }
        if (writable)
            tellHolder();
        return Attempt::Held;
    }
}

// Over the old text and only then cut to length, so that a reader never finds no number at all.
void FileLock::Holder::tellHolder() const
{
    const std::string text = std::to_string(getpid()) + '\n';
    if (pwrite(m_descriptor, text.data(), text.size(), 0) == std::ssize(text))
        ftruncate(m_descriptor, static_cast<off_t>(text.size()));
}

std::string otherHost(pid_t holder)
{
    return holder ? "another host (process " + std::to_string(holder) + ")" : "another host";
}

FileLock::FileLock(const fs::path& file, Folder folder)
    : m_holder(std::make_unique<Holder>(file, folder))
{
    if (m_holder->isKept())
        m_keeper =
            std::jthread([holder = m_holder.get()](const std::stop_token& stop) { holder->keepUntil(stop); });
}

FileLock::~FileLock() = default;

std::optional<pid_t> FileLock::otherHolder() const
{
    return m_holder ? m_holder->otherHolder() : std::nullopt;
}

} // namespace standin
