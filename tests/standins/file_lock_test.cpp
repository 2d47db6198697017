#include "standins/host/file_lock.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iomanip>
#include <latch>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using standin::FileLock;

fs::path lockFileOf(const fs::path& file)
{
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

/// Whether some open file holds the lock that the name leads to. Asked of the system's list of locks, which
/// names each file by its device and inode: taking the lock to see, however briefly, would be seen by a
/// holder that takes it again at that moment as another host's.
bool isLocked(const fs::path& lockFile)
{
    struct stat file {};
    if (stat(lockFile.c_str(), &file) != 0)
        return false;
    std::ostringstream key;
    key << std::hex << std::setfill('0') << std::setw(2) << major(file.st_dev) << ':' << std::setw(2)
        << minor(file.st_dev) << ':' << std::dec << file.st_ino;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // A process that waits for a lock is listed after its holder, with an arrow in place of the kind.
        std::istringstream words(line);
        std::string number, kind, mode, access, process, where;
        words >> number >> kind >> mode >> access >> process >> where;
        if (kind == "FLOCK" && where == key.str())
            return true;
    }
    return false;
}

// However the lock's file goes, its holder has it again, and a host that starts after that is refused. The
// wait is the tests' own, for a loaded machine: the keeper's interval is what keeps it within a second.
TEST(FileLock, AHolderTakesItsLockAgainWhereItsFileOrFolderHasGone)
{
    const struct {
        const char* how;
        FileLock::Folder folder;
        std::function<void(const fs::path& lockFile)> remove;
    } cases[] = {
        {"removed", FileLock::Folder::Given, [](const fs::path& lockFile) { fs::remove(lockFile); }},
        {"replaced", FileLock::Folder::Given,
         [](const fs::path& lockFile) {
             const fs::path other = lockFile.string() + " other";
             fs::copy_file(lockFile, other);
             fs::rename(other, lockFile);
         }},
        // Out of its place first, since the holder may make it again while it is being emptied.
        {"its folder removed", FileLock::Folder::MadeAgain,
         [](const fs::path& lockFile) {
             const fs::path gone = lockFile.parent_path().string() + " removed";
             fs::rename(lockFile.parent_path(), gone);
             fs::remove_all(gone);
         }},
    };
    for (const auto& [how, folder, remove] : cases) {
        const test::TemporaryFolder temporary;
        const fs::path file = temporary.path() / "host/project";
        fs::create_directory(file.parent_path());
        const FileLock held(file, folder);
        ASSERT_TRUE(isLocked(lockFileOf(file))) << how;

        remove(lockFileOf(file));
        EXPECT_TRUE(test::waitUntil([&] { return isLocked(lockFileOf(file)); })) << how;
        EXPECT_EQ(FileLock(file).otherHolder(), getpid()) << how;
        EXPECT_EQ(held.otherHolder(), std::nullopt) << how;
    }
}

// A holder that finds its lock file gone and a host that starts meanwhile both make it again, at once or one
// after the other. Only one of them may hold it; the other is told, and a holder that lost it stays without
// it once the other lets go, since the other may have saved.
TEST(FileLock, TwoThatMakeARemovedLockAgainNeverBothHoldIt)
{
    constexpr int kRounds = 100;
    const test::TemporaryFolder temporary;
    const fs::path file = temporary.path() / "project";
    int roundsLost = 0;
    for (int round = 0; round < kRounds; ++round) {
        const FileLock first(file);
        fs::remove(lockFileOf(file));
        std::optional<FileLock> second;
        if (round % 2 == 0) {
            std::latch start(2);
            const std::jthread checking([&] {
                start.arrive_and_wait();
                (void)first.otherHolder();
            });
            const std::jthread starting([&] {
                start.arrive_and_wait();
                second.emplace(file);
            });
        } else {
            second.emplace(file);
        }
        const bool firstHolds = !first.otherHolder();
        ASSERT_NE(firstHolds, !second->otherHolder()) << round;
        second.reset();
        EXPECT_EQ(first.otherHolder().has_value(), !firstHolds) << round;
        roundsLost += firstHolds ? 0 : 1;
    }
    EXPECT_GT(roundsLost, 0);
}

} // namespace
