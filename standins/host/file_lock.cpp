#include "standins/host/file_lock.h"

#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace standin {
namespace {

constexpr std::string_view kLockMark = ".lock";

// The holder writes its process id just after it has taken the lock.
constexpr auto kHolderWait = 200ms;
constexpr auto kHolderPoll = 5ms;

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

} // namespace

std::string otherHost(pid_t holder)
{
    return holder ? "another host (process " + std::to_string(holder) + ")" : "another host";
}

FileLock::FileLock(const fs::path& file)
{
    std::error_code error;
    // Where a save puts the new file, so that every name of it finds the same lock.
    const fs::path target = fs::weakly_canonical(fs::absolute(file), error);
    if (error)
        throw std::runtime_error("cannot lock " + file.string() + ": " + error.message());
    m_lockFile = target.parent_path() / platform::hiddenNameBeside(target, kLockMark);
    while (!tryToHold()) {
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_lockFile(std::move(other.m_lockFile))
    , m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_otherHolder(other.m_otherHolder)
{}

// Removed while still held, so that whoever opened it meanwhile finds it gone and makes a new one.
FileLock::~FileLock()
{
    if (m_descriptor < 0)
        return;
    unlink(m_lockFile.c_str());
    close(m_descriptor);
}

bool FileLock::tryToHold()
{
    // Not inherited by the programs that the editor starts, which would hold it beyond the host's end.
    m_descriptor = open(m_lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, DEFFILEMODE);
    const bool writable = m_descriptor >= 0;
    // The lock of another user who may write here is still found where this one may only read.
    if (m_descriptor < 0 && (errno == EACCES || errno == EROFS))
        m_descriptor = open(m_lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_descriptor < 0) {
        const int reason = errno;
        if (access(m_lockFile.parent_path().c_str(), W_OK) == 0)
            throw std::runtime_error("cannot lock " + m_lockFile.string() + ": " + std::strerror(reason));
        return true;
    }

    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK)
            m_otherHolder = holderOf(m_descriptor);
        close(std::exchange(m_descriptor, -1));
        return reason != EINTR;
    }
    if (!isStillNamed(m_lockFile, m_descriptor)) {
        close(std::exchange(m_descriptor, -1));
        return false;
    }
    if (writable)
        tellHolder();
    return true;
}

// Over the old text and only then cut to length, so that a reader never finds no number at all.
void FileLock::tellHolder() const
{
    const std::string text = std::to_string(getpid()) + '\n';
    if (pwrite(m_descriptor, text.data(), text.size(), 0) == std::ssize(text))
        ftruncate(m_descriptor, static_cast<off_t>(text.size()));
}

} // namespace standin
