#include "platform/whole_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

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

} // namespace
