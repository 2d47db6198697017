/*
 * Checks that configFolder and dataFolder use an absolute XDG variable as it is, and that an
 * unset, empty or relative one gives way to the default folder below HOME.
 */
#include "platform/user_folders.h"
#include "tests/support/scoped_variable.h"

#include <gtest/gtest.h>

namespace {

using test::ScopedVariable;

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
        // Null stands for an unset variable. Both variables are scoped to one pass, so that no
        // case sees the values of the one before.
        const ScopedVariable configHome("XDG_CONFIG_HOME", config);
        const ScopedVariable dataHome("XDG_DATA_HOME", data);
        EXPECT_EQ(platform::configFolder(), expectedConfig) << (config ? config : "(unset)");
        EXPECT_EQ(platform::dataFolder(), expectedData) << (data ? data : "(unset)");
    }
}

} // namespace
