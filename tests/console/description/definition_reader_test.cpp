/*
 * Checks the two layers that read definition files. CIniFileJob finds sections and keys and splits
 * values leniently, while DefinitionFile, DefinitionSection and DefinitionRecord fail the load on
 * a value that does not fit. The fixture writes each text to a file of its own, and valueOf()
 * makes a missing key visible.
 */
#include "console/description/definition_file.h"
#include "console/description/ini_file_job.h"
#include "tests/support/printers.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

class DefinitionReader : public testing::Test {
protected:
    // Every call takes a new name, because what was found at a path can outlast a change on disk,
    // as AMissingFileStaysMissing shows.
    QString fileWith(const std::string& contents)
    {
        const std::string name = std::to_string(++m_files);
        m_folder.write(name, contents);
        return m_folder.file(name);
    }

    static QByteArray valueOf(const CIniFileJob& reader, const char* key, int repeat = -1)
    {
        // getString() leaves the value alone when it finds no key, so this text survives as the
        // sign of a miss.
        QByteArray value = "absent";
        reader.getString(key, value, repeat);
        return value;
    }

    test::TemporaryFolder m_folder;
    int m_files = 0;
};

TEST_F(DefinitionReader, AValueEndsAtATabACommentOrTheLineEnd)
{
    // Spaces around a value are kept and a space before the equals sign spoils the key. Brackets
    // turn a line into a heading unless a semicolon comes before them. After 511 characters the
    // rest counts as a new line, which is why the key behind the dashes is found.
    const std::pair<std::string, QByteArray> cases[] = {
        {"v=one\r\n", "one"},  {"v=one\n", "one"},  {"v= one ; two [x]", " one "},
        {"v=one\ttwo", "one"}, {"v=", ""},          {"v =one", "absent"},
        {"x;v=one", "absent"}, {"v=[B]", "absent"}, {std::string(511, '-') + "v=wrapped", "wrapped"},
    };
    for (const auto& [line, value] : cases) {
        CIniFileJob reader(fileWith("v=before any section\n[A]\n" + line));
        ASSERT_TRUE(reader.selectSection("A"));
        EXPECT_EQ(valueOf(reader, "v"), value) << line;
    }
}

TEST_F(DefinitionReader, RepeatedSectionsAndKeysStayApart)
{
    CIniFileJob reader(fileWith("[A]\nv=1\nz=0\nv=2\na=0\nv=3\n[B]\n[A]\nv=4\n[C]\nv=5\n"));
    ASSERT_TRUE(reader.selectSection("A"));
    // -1 and 0 both mean the first "v"; a repeat past the end, such as 7, gives the last one, and
    // -2 gives none.
    for (const auto& [repeat, value] : {std::pair{-1, "1"}, {0, "1"}, {1, "2"}, {7, "3"}, {-2, "absent"}})
        EXPECT_EQ(valueOf(reader, "v", repeat), value);

    // The second name asks for the "A" that comes after "B". No "A" comes after "C", and that
    // failed search leaves no section selected, not even the earlier one.
    ASSERT_TRUE(reader.selectSection("A", "B"));
    EXPECT_EQ(valueOf(reader, "v"), "4");
    EXPECT_FALSE(reader.selectSection("A", "C"));
    EXPECT_EQ(valueOf(reader, "v"), "absent");
}

TEST_F(DefinitionReader, AMissingFileStaysMissing)
{
    EXPECT_FALSE(CIniFileJob(m_folder.file("late")).isOpen());
    m_folder.write("late", "[A]\n");
    EXPECT_FALSE(CIniFileJob(m_folder.file("late")).isOpen());
}

TEST_F(DefinitionReader, EachThreadHasASplitOfItsOwn)
{
    // Empty fields are skipped and a number stops at the first foreign character, so "12x" gives
    // 12. The other thread splits its own text in between, yet this one goes on at "\tff", which
    // is 255 in hex. Past the last field the number is 0.
    EXPECT_EQ(CIniFileJob::firstInt(",12x,,\tff,name"), 12);
    std::thread([] { EXPECT_EQ(CIniFileJob::firstHex("10,20"), 16); }).join();
    EXPECT_EQ(CIniFileJob::nextHex(), 255);
    EXPECT_EQ(CIniFileJob::nextToken(), "name");
    EXPECT_EQ(CIniFileJob::nextInt(), 0);
}

TEST_F(DefinitionReader, WhatCannotBeTrustedFailsTheLoader)
{
    // Some values are chosen for where they would end up if cut to 32 bits: 4294975040 is 2^32 +
    // 7744 and would pass for 7744, and hex 100000000 would become 0. "size=2" promises an item
    // that is not there.
    const DefinitionFile file(fileWith("[A]\nsize=2\n0=x\nminus=-1\nhuge=2000000000\nhex=3G0000\nshort="
                                       "3700\nletter=4o8\nfields=12,1x,0G\nwide=4294975040\n"));
    const DefinitionSection section = file.section("A");
    const std::function<void()> loaders[] = {
        [&] { file.section("B"); },
        [&] { section.items(); },
        [&] { section.count("minus"); },
        [&] { section.count("huge"); },
        [&] { section.record("hex").address(3); },
        [&] { section.record("short").address(3); },
        [&] { section.record("short").address(0); },
        [&] { section.number("letter"); },
        [&] { section.count("letter"); },
        [&] { section.number("wide"); },
        [&] { section.record("wide").number(); },
        [&] { DefinitionRecord("100000000").hexNumber(); },
        [&] {
            DefinitionRecord fields = section.record("fields");
            fields.number();
            fields.number();
        },
        [&] {
            DefinitionRecord fields = section.record("fields");
            fields.skip(2);
            fields.hexNumber();
        },
    };
    // The position in the array is printed, as the lambdas have no names.
    for (const auto& loader : loaders)
        EXPECT_FALSE(tryLoad(loader)) << &loader - loaders;
    EXPECT_EQ(section.record("short").bytes(2), (Bytes{0x37, 0x00}));
    // What nothing relies on is read as before: a value that is no whole number gives 0.
    EXPECT_EQ(section.looseNumber("letter"), 0);
    EXPECT_EQ(section.looseNumber("wide"), 0);
    EXPECT_EQ(section.looseNumber("minus"), -1);
}

} // namespace
