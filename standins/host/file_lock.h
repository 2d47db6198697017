#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace standin {

/// Holds a file against other processes for as long as this lives, by a lock on a hidden file beside it. The
/// lock outlasts the file's replacement by a new one, ends with the process however it ends, and is the same
/// for every name of the file that leads there by symbolic links or relative paths. What fails throws
/// `std::runtime_error`.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    ~FileLock();

    /// Nothing when this process may go on with the file: it holds the lock, or it may go on without one,
    /// because it can neither save beside the file nor find a lock there, or because the file system keeps no
    /// locks. Else the process that holds it, or 0 where it cannot be told.
    std::optional<pid_t> otherHolder() const { return m_otherHolder; }

private:
    /// Whether the lock file has been opened and locked; false when the lock is to be tried again.
    bool tryToHold();
    void tellHolder() const;

    std::filesystem::path m_lockFile;
    int m_descriptor = -1;
    std::optional<pid_t> m_otherHolder;
};

/// Names the host that holds a lock, by its process where that is known.
std::string otherHost(pid_t holder);

} // namespace standin
