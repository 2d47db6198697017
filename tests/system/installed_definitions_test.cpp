#include "tests/support/desktop.h"
#include "tests/system/staged_host.h"

#include <gmock/gmock.h>

#include <future>
#include <regex>

namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using test::kMultiDefinition, test::kVoiceDefinition;

constexpr const char* kSection = "[libraryfile_Com]";

/// The definition with the image size of its library section replaced, or with that section taken out when
/// `size` is empty.
std::string withImageSize(const std::string& definition, const std::string& size)
{
    const std::regex section(R"re(\[libraryfile_Com\](\r?\n[^[]*?)fileSize=\d+(\r?\n[^[]*))re");
    EXPECT_TRUE(std::regex_search(definition, section));
    const std::string replacement = size.empty() ? "" : kSection + "$1fileSize="s + size + "$2";
    return std::regex_replace(definition, section, replacement, std::regex_constants::format_first_only);
}

class InstalledDefinitions : public testing::Test {
protected:
    /// Whether a host on the damaged copy shows its complaint and then ends with a failure, before it is
    /// ready. The complaint is a dialog, which the user closes.
    bool startIsRefused()
    {
        auto ready = std::async(std::launch::async,
                                [this] { return m_host.start({}, test::StagedHost::Errors::Kept); });
        const test::Screen screen;
        const bool complained = test::waitUntil([&] { return screen.window("Marlo Quillon").has_value(); });
        if (complained)
            screen.closeWindow("Marlo Quillon");
        return !ready.get() && complained && m_host.process().waitForExit() == 1;
    }

    test::StagedHost m_host;
};

TEST_F(InstalledDefinitions, AFaultyLibrarySectionStopsTheStartAndLeavesTheProject)
{
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 21"), "ok");
    ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    ASSERT_EQ(m_host.quit(), 0);
    const std::string project = m_host.folder().read(m_host.ownProject());
    ASSERT_FALSE(project.empty());

    const std::pair<const char*, std::string> cases[] = {
        {kMultiDefinition, "x1353"},  {kMultiDefinition, "13x53"}, {kMultiDefinition, "1353x"},
        {kMultiDefinition, "1354"},   {kMultiDefinition, ""},      {kVoiceDefinition, "5455o8"},
        {kVoiceDefinition, "545567"}, {kVoiceDefinition, ""},
    };
    for (const auto& [file, size] : cases) {
        const auto definition = m_host.stage() / file;
        const std::string whole = m_host.folder().read(definition);
        m_host.folder().write(definition, withImageSize(whole, size));

        EXPECT_TRUE(startIsRefused()) << file << " " << size;
        EXPECT_THAT(m_host.errors(),
                    AllOf(HasSubstr("the editor did not start; it has said why in its own window"),
                          Not(HasSubstr("status"))));
        EXPECT_TRUE(m_host.folder().read(m_host.ownProject()) == project) << file << " " << size;
        for (const auto& entry : std::filesystem::directory_iterator(m_host.ownProject().parent_path()))
            EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("damaged")));
        m_host.folder().write(definition, whole);
    }

    // The project is the user's still.
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 05"), "ok");
    EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 21");
    EXPECT_EQ(m_host.quit(), 0);
}

} // namespace
