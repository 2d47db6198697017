#pragma once

#include "tests/support/build_folders.h"
#include "tests/support/child_process.h"
#include "tests/support/temporary_folder.h"

namespace test {

/// A copy of the staged folder, and `marlo-host` running in it, with settings and data folders of its own:
/// while the copy lives, the test's process finds them where it finds its own, so one test's settings,
/// received presets and the host's own project never reach the next.
class StagedHost {
public:
    StagedHost();
    StagedHost(const StagedHost&) = delete;
    StagedHost& operator=(const StagedHost&) = delete;

    /// Fails the test unless a host that still runs quits in order.
    ~StagedHost();

    /// Holds the copy, in a sub-folder with a blank in its name, and has room for the test's files.
    const TemporaryFolder& folder() const { return m_folder; }
    std::filesystem::path stage() const;

    /// Where the README says that the host keeps a project of its own, for the user that the test's process
    /// is now.
    static std::filesystem::path ownProject();

    /// The received presets, of the user that the host runs as.
    std::filesystem::path presetFile() const { return userPresetCache(); }

    /// The next start is another user's first, with settings and data folders of its own. Not while the host
    /// runs.
    void becomeAnotherUser();

    /// Where the host's standard error goes: to the test's, or into a file for `errors`.
    enum class Errors { Shown, Kept };

    /// Whether the host reports that it is ready.
    [[nodiscard]] bool start(const std::vector<std::string>& arguments = {}, Errors errors = Errors::Shown);

    /// What the last host started with `Errors::Kept` has written on its standard error.
    std::string errors() const;

    /// The one line that answers the command.
    std::string ask(const std::string& command);

    /// The exit status.
    std::optional<int> quit();

    ChildProcess& process() { return *m_process; }

private:
    TemporaryFolder m_folder;
    std::vector<std::pair<const char*, std::string>> m_outerFolders;
    int m_otherUsers = 0;
    std::optional<ChildProcess> m_process;
};

} // namespace test
