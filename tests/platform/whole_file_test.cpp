#include "platform/whole_file.h"
#include "tests/support/child_process.h"
#include "tests/support/full_disk.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace platform;

TEST(WholeFile, ReplacingKeepsLinksAndPermissions)
{
    const test::TemporaryFolder folder;
    const fs::path song = folder.path() / "song";
    const fs::path link = folder.path() / "link";
    const fs::perms permissions = fs::perms::owner_all | fs::perms::group_read;
    ASSERT_FALSE(replaceFile(song, Bytes(100, 1)));
    fs::permissions(song, permissions);
    fs::create_symlink("song", link);

    EXPECT_FALSE(replaceFile(link, Bytes{0, 2}));
    EXPECT_EQ(readFile(song), (Bytes{0, 2}));
    EXPECT_EQ(fs::status(song).permissions(), permissions);
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNothingElse)
{
    const test::TemporaryFolder folder;
    folder.write("song", "old");

    const std::error_code error = [&] {
        const test::FullDisk limit(10);
        return replaceFile(folder.path() / "song", Bytes(100, 1));
    }();
    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(replaceFile(folder.path() / "missing/song", {}), std::errc::no_such_file_or_directory);
    EXPECT_EQ(replaceFile(folder.path(), {}), std::errc::is_a_directory);

    EXPECT_EQ(folder.read("song"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1);
    EXPECT_EQ(readFile(folder.path()), std::nullopt);
}

// A save that was killed left its draft; the next save of that file removes what no living process writes.
TEST(WholeFile, ASaveRemovesTheDraftsOfItsFileThatNoLivingProcessWrites)
{
    const test::TemporaryFolder folder;
    const std::string gone = [] {
        test::ChildProcess ended({"true"});
        EXPECT_EQ(ended.waitForExit(), 0);
        return std::to_string(ended.id());
    }();
    const std::string living = std::to_string(getpid());
    const struct {
        std::string name;
        bool stays;
    } drafts[] = {
        {".song.draft-" + gone + "-1", false},  {".song.draft-" + gone + "-27", false},
        {".song.draft-" + living + "-1", true}, {".song.draft-" + gone + "-3", true}, // locked below
        {".other.draft-" + gone + "-1", true},  {".song.draft-" + gone + "-1x", true},
        {".song.draft-" + gone, true},          {".song.draft--" + gone + "-1", true},
        {"song.draft-" + gone + "-1", true},
    };
    for (const auto& draft : drafts)
        folder.write(draft.name, "an unfinished save");
    const int locked = open((folder.path() / drafts[3].name).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(locked, LOCK_EX), 0);

    ASSERT_FALSE(replaceFile(folder.path() / "song", Bytes(100, 1)));
    close(locked);
    for (const auto& [name, stays] : drafts)
        EXPECT_EQ(fs::exists(folder.path() / name), stays) << name;
    EXPECT_EQ(readFile(folder.path() / "song"), Bytes(100, 1));
}

} // namespace
