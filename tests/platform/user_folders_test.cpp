#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the life of the scope, or removes it, and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(UserFolders, FollowTheXdgVariablesAndFallBackBelowHomeWhenTheyAreNotAbsolute)
{
    const struct {
        const char* config;
        const char* data;
        const char* expectedConfig;
        const char* expectedData;
    } cases[] = {
        {"/c", "/d", "/c/Vantor", "/d/Vantor"},
        {nullptr, nullptr, "/home/u/.config/Vantor", "/home/u/.local/share/Vantor"},
        {"", "", "/home/u/.config/Vantor", "/home/u/.local/share/Vantor"},
        {"relative", "relative", "/home/u/.config/Vantor", "/home/u/.local/share/Vantor"},
    };
    const ScopedVariable home("HOME", "/home/u");
    for (const auto& [config, data, expectedConfig, expectedData] : cases) {
        const ScopedVariable configHome("XDG_CONFIG_HOME", config);
        const ScopedVariable dataHome("XDG_DATA_HOME", data);
        EXPECT_EQ(platform::configFolder(), expectedConfig) << (config ? config : "(unset)");
        EXPECT_EQ(platform::dataFolder(), expectedData) << (data ? data : "(unset)");
    }
}

} // namespace
