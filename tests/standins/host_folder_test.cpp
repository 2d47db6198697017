#include "standins/host/host_folder.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Where HOME is relative, the host's folder lies below the folder that the host started in, and opening a
// document, which changes the current folder, must not move it. It is made again where it was removed.
TEST(HostFolder, StaysWhereItWasFoundWhenTheCurrentFolderChanges)
{
    const fs::path before = fs::current_path();
    const test::TemporaryFolder started;
    const test::TemporaryFolder opened;
    const test::ScopedVariable data("XDG_DATA_HOME", nullptr);
    const test::ScopedVariable home("HOME", "home");
    // The first call of the process takes the folder that it is in.
    fs::current_path(started.path());
    const fs::path expected = started.path() / "home/.local/share/Vantor/marlo-host";

    EXPECT_EQ(standin::hostFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    fs::current_path(opened.path());
    fs::remove_all(started.path() / "home");
    EXPECT_EQ(standin::hostFolder(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_FALSE(fs::exists(opened.path() / "home"));
    fs::current_path(before);
}

} // namespace
