#include "platform/user_folders.h"
#include "tests/support/desktop.h"
#include "tests/system/staged_host.h"

#include <gmock/gmock.h>

#include <future>
#include <regex>

namespace {

using namespace std::string_literals;
using testing::HasSubstr;

constexpr const char* kMultiDefinition = "KVEDITOR/Marlo/QuillonMARLO.tpm";
constexpr const char* kVoiceDefinition = "KVEDITOR/Marlo/Marlo(Voice)/SondryMARLO.tpm";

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
    static std::filesystem::path ownProject() { return platform::dataFolder() / "marlo-host" / "project"; }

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

// The image of a document or a project is read only when one is, so a fault there must stop the start: a host
// that went on would take the user's project for damaged and fail every save.
TEST_F(InstalledDefinitions, AFaultyLibrarySectionStopsTheStartAndLeavesTheProject)
{
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 21"), "ok");
    ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    ASSERT_EQ(m_host.quit(), 0);
    const std::string project = m_host.folder().read(ownProject());
    ASSERT_FALSE(project.empty());

    const std::pair<const char*, std::string> cases[] = {
        {kMultiDefinition, "x1353"}, {kMultiDefinition, "13x53"},  {kMultiDefinition, "1353x"},
        {kMultiDefinition, ""},      {kVoiceDefinition, "5455o8"}, {kVoiceDefinition, ""},
    };
    for (const auto& [file, size] : cases) {
        const auto definition = m_host.stage() / file;
        const std::string whole = m_host.folder().read(definition);
        m_host.folder().write(definition, withImageSize(whole, size));

        EXPECT_TRUE(startIsRefused()) << file << " " << size;
        EXPECT_THAT(m_host.errors(), HasSubstr("cannot initialise the editor"));
        EXPECT_TRUE(m_host.folder().read(ownProject()) == project) << file << " " << size;
        for (const auto& entry : std::filesystem::directory_iterator(ownProject().parent_path()))
            EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("damaged")));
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
