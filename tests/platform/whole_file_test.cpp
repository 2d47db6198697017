#include "platform/whole_file.h"
#include "tests/support/full_disk.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <latch>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace platform;

// The kernel gives no process an id this high (PID_MAX_LIMIT), so a draft that names it was left for good.
const std::string kNeverAlive = std::to_string(4 * 1024 * 1024);

/// The draft that a save of `file` leaves when its process is killed while writing, renamed as one whose
/// process can never be alive again.
fs::path draftOfAKilledSave(const fs::path& file)
{
    const pid_t saver = fork();
    if (saver == 0) {
        // The file size limit kills the process in its first write.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit room{};
        getrlimit(RLIMIT_FSIZE, &room);
        room.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &room);
        std::signal(SIGXFSZ, SIG_DFL);
        (void)replaceFile(file, Bytes(100, 1));
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(saver, &status, 0), saver);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

    const std::string writer = ".draft-" + std::to_string(saver) + '-';
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        std::string name = entry.path().filename();
        if (const std::size_t at = name.find(writer); at != std::string::npos) {
            name.replace(at, writer.size(), ".draft-" + kNeverAlive + '-');
            fs::rename(entry.path(), file.parent_path() / name);
            return file.parent_path() / name;
        }
    }
    ADD_FAILURE() << "the killed save left no draft";
    return {};
}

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
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
}

// A link whose target is still to come is written through, as a chain of them is; one that leads back to
// itself, directly or over another, is refused and stays as it was.
TEST(WholeFile, ASaveThroughALinkWritesItsTargetAlsoBeforeItExists)
{
    const test::TemporaryFolder folder;
    fs::create_directory(folder.path() / "songs");
    fs::create_symlink("songs/new", folder.path() / "ahead");
    fs::create_symlink("ahead", folder.path() / "chained");
    fs::create_symlink(folder.path() / "songs/other", folder.path() / "absolute");

    for (const auto& [link, target] :
         {std::pair{"ahead", "songs/new"}, {"chained", "songs/new"}, {"absolute", "songs/other"}}) {
        const Bytes contents(link, link + std::strlen(link));
        EXPECT_FALSE(replaceFile(folder.path() / link, contents)) << link;
        EXPECT_EQ(readFile(folder.path() / target), contents) << link;
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.path() / link))) << link;
    }

    fs::create_symlink("itself", folder.path() / "itself");
    fs::create_symlink("round", folder.path() / "about");
    fs::create_symlink("about", folder.path() / "round");
    for (const char* loop : {"itself", "about"}) {
        EXPECT_EQ(replaceFile(folder.path() / loop, Bytes{1}), std::errc::too_many_symbolic_link_levels);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.path() / loop))) << loop;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 7);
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
    const std::string& gone = kNeverAlive;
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

// Names too long for a draft to hold them whole may share the start that it holds.
TEST(WholeFile, AKilledSaveOfALongNameIsRemovedBySavesOfThatNameOnly)
{
    const test::TemporaryFolder folder;
    const std::string start(NAME_MAX - 10, 'n');
    const fs::path song = folder.path() / (start + "1");
    const fs::path other = folder.path() / (start + "2");
    const fs::path draft = draftOfAKilledSave(song);
    ASSERT_FALSE(draft.empty());

    ASSERT_FALSE(replaceFile(other, Bytes{1}));
    EXPECT_TRUE(fs::exists(draft));
    ASSERT_FALSE(replaceFile(song, Bytes{2}));
    EXPECT_FALSE(fs::exists(draft));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 2);
}

// Two hosts may find one damaged project at the same moment and move it aside under the same name.
TEST(WholeFile, RenamingToAFreeNameNeverReplacesWhatAnotherTookMeanwhile)
{
    constexpr int kRenamers = 8;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        const test::TemporaryFolder folder;
        for (int renamer = 0; renamer < kRenamers; ++renamer)
            folder.write("file" + std::to_string(renamer), std::to_string(renamer));

        std::vector<fs::path> taken(kRenamers);
        std::vector<std::error_code> errors(kRenamers);
        {
            std::latch start(kRenamers);
            std::vector<std::jthread> renamers;
            for (int renamer = 0; renamer < kRenamers; ++renamer) {
                renamers.emplace_back([&, renamer] {
                    start.arrive_and_wait();
                    const fs::path file = folder.path() / ("file" + std::to_string(renamer));
                    taken[renamer] = renameToFreeName(file, folder.path() / "aside", errors[renamer]);
                });
            }
        }

        std::set<std::string> kept;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            EXPECT_TRUE(entry.path().filename().string().starts_with("aside")) << entry.path();
            kept.insert(folder.read(entry.path()));
        }
        EXPECT_EQ(kept.size(), kRenamers) << "round " << round;
        for (int renamer = 0; renamer < kRenamers; ++renamer) {
            EXPECT_FALSE(errors[renamer]) << errors[renamer].message();
            if (!errors[renamer]) {
                EXPECT_EQ(folder.read(taken[renamer]), std::to_string(renamer));
            }
        }
        if (testing::Test::HasFailure())
            return;
    }
}

// What the calls below answer with; a call that works answers 0.
int g_renameAnswer = 0;
int g_linkAnswer = 0;

int answer(int error)
{
    errno = error;
    return error == 0 ? 0 : -1;
}

int failingRenameWithoutReplacing(const char*, const char*)
{
    return answer(g_renameAnswer);
}

int failingLink(const char*, const char*)
{
    return answer(g_linkAnswer);
}

// Without a rename that never replaces, a file system that has no links either can still take a file aside,
// though then only a check guards the names that another process takes meanwhile.
TEST(WholeFile, RenamingToAFreeNameWorksWithoutARenameThatNeverReplacesAndWithoutLinks)
{
    const RenameCalls withoutLinks{failingRenameWithoutReplacing, failingLink};
    for (const int renameError : {EINVAL, ENOSYS}) {
        for (const int linkError : {EPERM, EOPNOTSUPP, ENOSYS}) {
            const test::TemporaryFolder folder;
            folder.write("damaged", "new");
            folder.write("aside", "old");
            g_renameAnswer = renameError;
            g_linkAnswer = linkError;
            std::error_code error;
            const fs::path taken =
                renameToFreeName(folder.path() / "damaged", folder.path() / "aside", error, withoutLinks);
            EXPECT_FALSE(error) << renameError << ' ' << linkError << ": " << error.message();
            EXPECT_EQ(taken, folder.path() / "aside-2") << renameError << ' ' << linkError;
            EXPECT_EQ(folder.read(folder.path() / "aside"), "old");
            EXPECT_FALSE(fs::exists(folder.path() / "damaged"));
        }
    }

    // Any other refusal is the file system's answer, which a plain rename must not override.
    const test::TemporaryFolder folder;
    folder.write("damaged", "new");
    g_renameAnswer = EINVAL;
    g_linkAnswer = EACCES;
    std::error_code error;
    EXPECT_TRUE(
        renameToFreeName(folder.path() / "damaged", folder.path() / "aside", error, withoutLinks).empty());
    EXPECT_EQ(error, std::error_code(EACCES, std::generic_category()));
    EXPECT_TRUE(fs::exists(folder.path() / "damaged"));
}

} // namespace
