#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace standin {

/// Holds a file against other processes for as long as this lives, by a lock on a hidden file beside it. The
/// lock outlasts the file's replacement by a new one, ends with the process however it ends, and is the same
/// for every name of the file that leads there by symbolic links or relative paths, also before the file
/// exists. Where the lock's file, or its folder, is removed or replaced while this holds it, a thread of its
/// own takes it again within a second. What fails throws `std::runtime_error`.
class FileLock {
public:
    /// Whether the lock makes its folder again where that has gone, as for the host's own folder.
    enum class Folder { Given, MadeAgain };

    explicit FileLock(const std::filesystem::path& file, Folder folder = Folder::Given);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    /// [any thread] Nothing when this process may go on with the file: it holds the lock, or it may go on
    /// without one, because it can neither save beside the file nor find a lock there, or because the file
    /// system keeps no locks. Else the process that holds it, or 0 where it cannot be told. A lock whose file
    /// has gone is taken again first, so that a save right after is guarded; one that another process has
    /// held meanwhile stays lost, since that one may have saved the file.
    std::optional<pid_t> otherHolder() const;

private:
    class Holder;

    std::unique_ptr<Holder> m_holder;
    // Stopped and joined before the holder goes.
    std::jthread m_keeper;
};

/// Names the host that holds a lock, by its process where that is known.
std::string otherHost(pid_t holder);

} // namespace standin
