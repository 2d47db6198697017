#pragma once

#include "console/description/midi_format.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <cstring>

/// For tests that spell out the sections they are about.
class SnippetTest : public testing::Test {
protected:
    /// Type 0 has addresses of three bytes, and there is no other.
    static constexpr const char* kFormatSections =
        "[midi_format]\nsize=1\n0=0,0,0,0\n[midi_format_list]\nsize=1\n0=Only\n"
        "[Only]\nmidi_type=0\nmidi_format=4,F07D104B\ndevice_num_pos=2\nbyte_count_pos=-1\nadrs_pos=4\n"
        "adrsLen=3\nchecksum=-1,0\nheader=0\nmodify_flag=0\n";

    SnippetTest() { EXPECT_TRUE(m_formats.load(file(kFormatSections))); }

    /// A new file each time, because a path is parsed only once.
    QString file(const std::string& contents)
    {
        const std::string name = std::to_string(++m_fileCount) + ".tpm";
        m_folder.write(name, contents);
        return m_folder.file(name);
    }

    struct Edit {
        const char* from;
        const char* to;
    };

    /// Throws unless the text has the place.
    static std::string edited(std::string text, const Edit& edit)
    {
        return text.replace(text.find(edit.from), std::strlen(edit.from), edit.to);
    }

    test::TemporaryFolder m_folder;
    CMidiFormat m_formats;

private:
    int m_fileCount = 0;
};
