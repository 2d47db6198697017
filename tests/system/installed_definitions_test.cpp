/*
 * Damages one value at a time in the staged host's definition files and checks that the host then
 * refuses to start and leaves the saved project as it was. A healthy run first saves that project,
 * and a last run loads it again and sends it to the instrument. The cases share one stage, so each
 * must put the whole definition back before the next begins.
 */
#include "tests/support/desktop.h"
#include "tests/system/staged_host.h"

#include <gmock/gmock.h>

#include <future>

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

using test::kMultiDefinition, test::kVoiceDefinition;

/// The definition with the value of a key in a section replaced, or with that section taken out when `value`
/// is empty.
std::string withValue(std::string definition, const std::string& section, const std::string& key,
                      const std::string& value)
{
    const std::size_t begin = definition.find("[" + section + "]");
    const std::size_t end = std::min(definition.find("\n[", begin), definition.size());
    // The newline and the `=` pin the whole key, so that `5` finds a line that starts with `5=`
    // and not one such as `15=`.
    const std::size_t line = definition.find("\n" + key + "=", begin);
    EXPECT_TRUE(begin != std::string::npos && line < end) << section << " " << key;
    // The count takes in the newline before the next header, which then stands where this one
    // stood. After the last section it is one too many, and `erase` stops at the end of the text.
    if (value.empty())
        return definition.erase(begin, end + 1 - begin);
    // `line` is at the newline, so the 2 skips that and the `=`: for `fileSize` the value starts 8
    // + 2 characters on. It ends before `\r` or `\n`, which keeps the line endings.
    const std::size_t start = line + key.size() + 2;
    return definition.replace(start, definition.find_first_of("\r\n", start) - start, value);
}

class InstalledDefinitions : public testing::Test {
protected:
    /// Whether a host on the damaged copy shows its complaint and then ends with a failure, before it is
    /// ready. The complaint is a dialog, which the user closes.
    bool startIsRefused()
    {
        // Started on another thread, since this one has to find and close the dialog meanwhile.
        auto ready = std::async(std::launch::async,
                                [this] { return m_host.start({}, test::StagedHost::Errors::Kept); });
        const test::Screen screen;
        const bool complained = test::waitUntil([&] { return screen.window("Marlo Quillon").has_value(); });
        if (complained)
            screen.closeWindow("Marlo Quillon");
        // `get` comes first, so that the start has returned on its own thread before this one uses
        // the process.
        return !ready.get() && complained && m_host.process().waitForExit() == 1;
    }

    test::StagedHost m_host;
};

TEST_F(InstalledDefinitions, AFaultySectionStopsTheStartAndLeavesTheProject)
{
    ASSERT_TRUE(m_host.start());
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 21"), "ok");
    ASSERT_EQ(m_host.ask("recall download 1"), "ok Completed download of Multi");
    ASSERT_EQ(m_host.quit(), 0);
    const std::string project = m_host.folder().read(m_host.ownProject());
    ASSERT_FALSE(project.empty());

    const struct {
        const char* file;
        std::string section, key, value;
    } cases[] = {
        {kMultiDefinition, "libraryfile_Com", "fileSize", "x1353"},
        {kMultiDefinition, "libraryfile_Com", "fileSize", "13x53"},
        {kMultiDefinition, "libraryfile_Com", "fileSize", "1353x"},
        {kMultiDefinition, "libraryfile_Com", "fileSize", "1354"},
        {kMultiDefinition, "libraryfile_Com", "fileSize", ""},
        {kVoiceDefinition, "libraryfile_Com", "fileSize", "5455o8"},
        {kVoiceDefinition, "libraryfile_Com", "fileSize", "545567"},
        {kVoiceDefinition, "libraryfile_Com", "fileSize", ""},
        {kMultiDefinition, "Block Chorus", "MemSize", "3o7"},
        // Letters that would once have read as 0, and so put these regions over the header.
        {kMultiDefinition, "libraryfile_VoiceHeader", "mem_offset", "3o2"},
        {kMultiDefinition, "libraryfile_Directory", "mem_offset", "o64"},
        {kVoiceDefinition, "libraryfile_Directory", "mem_offset", "6o4"},
        // Regions that a save would write over one another.
        {kMultiDefinition, "libraryfile_Directory", "mem_offset", "41"},
        {kVoiceDefinition, "libraryfile_Directory", "5", "5,64,6657"},
    };
    for (const auto& [file, section, key, value] : cases) {
        const auto definition = m_host.stage() / file;
        const std::string whole = m_host.folder().read(definition);
        m_host.folder().write(definition, withValue(whole, section, key, value));

        EXPECT_TRUE(startIsRefused()) << file << " " << section << " " << value;
        EXPECT_THAT(m_host.errors(),
                    AllOf(HasSubstr("the editor did not start; it has said why in its own window"),
                          Not(HasSubstr("status"))));
        EXPECT_TRUE(m_host.folder().read(m_host.ownProject()) == project)
            << file << " " << section << " " << value;
        for (const auto& entry : std::filesystem::directory_iterator(m_host.ownProject().parent_path()))
            EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("damaged")));
        // The checks above are expectations, not assertions, so a failed case still gets here and
        // the next one meets a single fault.
        m_host.folder().write(definition, whole);
    }

    // The project is the user's still.
    ASSERT_TRUE(m_host.start());
    // Differs from the saved 21, so that the 21 read back below must have come from the project
    // through the upload.
    ASSERT_EQ(m_host.ask("instrument set 00 00 00 05"), "ok");
    EXPECT_EQ(m_host.ask("recall upload 1"), "ok Completed upload of Multi");
    EXPECT_EQ(m_host.ask("instrument get 00 00 00"), "ok 21");
    EXPECT_EQ(m_host.quit(), 0);
}

} // namespace
