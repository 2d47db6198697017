/*
 * Copies the staged folder into a temporary one and points the XDG variables of the test's own
 * process at fresh folders, which a host started afterwards inherits. Commands and answers then
 * pass as single lines over the child's pipes. `ask` and `quit` use the process unchecked, so
 * `start` must come first. The destructor ends a host that still runs before it puts the outer
 * variables back.
 */
#include "tests/system/staged_host.h"

#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test {
namespace {

// A full recall under a sanitizer, on a machine that runs other tests too.
constexpr std::chrono::minutes kAnswerLimit{4};

// Each variable names a folder of the copy's own, of the same name.
constexpr const char* kUserFolders[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME"};
constexpr const char* kErrorFile = "errors";

} // namespace

StagedHost::StagedHost()
{
    std::filesystem::copy(stageFolder(), stage(), std::filesystem::copy_options::recursive);
    // An older build left its received presets beside the libraries.
    std::filesystem::remove(stage() / kPresetCache);
    for (const char* variable : kUserFolders) {
        // An unset variable is kept as an empty string, which the XDG rules treat like an unset
        // one.
        m_outerFolders.emplace_back(variable, std::getenv(variable) ? std::getenv(variable) : "");
        const auto folder = m_folder.path() / variable;
        std::filesystem::create_directory(folder);
        setenv(variable, folder.c_str(), 1);
    }
}

void StagedHost::becomeAnotherUser()
{
    // Counts up first, so the folders are "user 1", "user 2" and so on. The outer values stay as
    // the constructor kept them.
    const auto user = m_folder.path() / ("user " + std::to_string(++m_otherUsers));
    for (const char* variable : kUserFolders) {
        const auto folder = user / variable;
        std::filesystem::create_directories(folder);
        setenv(variable, folder.c_str(), 1);
    }
}

StagedHost::~StagedHost()
{
    // After `quit` has reaped the host, this skips a second command.
    if (m_process && !m_process->waitForExit({})) {
        EXPECT_EQ(quit(), 0);
    }
    for (const auto& [variable, outer] : m_outerFolders)
        setenv(variable, outer.c_str(), 1);
}

std::filesystem::path StagedHost::stage() const
{
    return m_folder.path() / "Marlo Quillon";
}

std::filesystem::path StagedHost::ownProject()
{
    return platform::dataFolder() / "marlo-host" / "project";
}

bool StagedHost::start(const std::vector<std::string>& arguments, Errors errors)
{
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), stage() / "marlo-host");
    const auto errorFile = errors == Errors::Kept ? m_folder.path() / kErrorFile : std::filesystem::path();
    // `emplace` destroys the previous process object first. A host that ends without a line gives
    // an empty optional, which never equals "ready".
    return m_process.emplace(words, errorFile).readLine() == "ready";
}

std::string StagedHost::errors() const
{
    return m_folder.read(kErrorFile);
}

std::string StagedHost::ask(const std::string& command)
{
    m_process->writeLine(command);
    return m_process->readLine(kAnswerLimit).value_or("no answer");
}

std::optional<int> StagedHost::quit()
{
    m_process->writeLine("quit");
    return m_process->waitForExit();
}

} // namespace test
