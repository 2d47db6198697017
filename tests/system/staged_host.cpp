#include "tests/system/staged_host.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test {
namespace {

// A full recall under a sanitizer, on a machine that runs other tests too.
constexpr std::chrono::minutes kAnswerLimit{4};

constexpr const char* kSettingsVariable = "XDG_CONFIG_HOME";

} // namespace

StagedHost::StagedHost()
    : m_outerSettings(std::getenv(kSettingsVariable) ? std::getenv(kSettingsVariable) : "")
{
#ifdef __SANITIZE_THREAD__
    // When glibc trims its cache of stacks, one of Qt's ending threads frees the thread-local block of
    // another, under a lock that the sanitizer cannot see. The host gets a cache that never needs trimming.
    setenv("GLIBC_TUNABLES", "glibc.pthread.stack_cache_size=0x40000000", 1);
#endif
    std::filesystem::copy(stageFolder(), stage(), std::filesystem::copy_options::recursive);
    // A run by hand leaves its received presets beside the libraries.
    std::filesystem::remove(presetFile());
    const auto settings = m_folder.path() / "settings";
    std::filesystem::create_directory(settings);
    setenv(kSettingsVariable, settings.c_str(), 1);
}

StagedHost::~StagedHost()
{
    if (m_process && !m_process->waitForExit({})) {
        EXPECT_EQ(quit(), 0);
    }
    setenv(kSettingsVariable, m_outerSettings.c_str(), 1);
}

std::filesystem::path StagedHost::stage() const
{
    return m_folder.path() / "Marlo Quillon";
}

bool StagedHost::start(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), stage() / "marlo-host");
    return m_process.emplace(words).readLine() == "ready";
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
