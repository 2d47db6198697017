/*
 * Checks the messages that place text on a display of two lines with eight fields, by start
 * address and characters. The layout remembers how far a text reached, so a later and shorter one
 * is padded with blanks over the same columns.
 */
#include "console/remote/display_layout.h"

#include <gmock/gmock.h>

using enum LcdLine;

namespace {

class DisplayFields : public testing::Test {
protected:
    /// The address and the characters of a message.
    using Written = std::pair<int, std::string>;

    // The address is byte 6, and the text runs from there to the byte before the last. An empty
    // message gives address 0 and no text.
    static Written written(const Bytes& message)
    {
        return message.empty() ? Written() : Written(message.at(6), {message.begin() + 7, message.end() - 1});
    }

    DisplayLayout layout{{{0x00, 0x40},
                          {0x07, 0x47},
                          {0x0E, 0x4E},
                          {0x15, 0x55},
                          {0x1C, 0x5C},
                          {0x23, 0x63},
                          {0x2A, 0x6A},
                          {0x31, 0x71}}};
};

TEST_F(DisplayFields, AShortTextWipesWhatALongOneCoveredUntilTheSpansAreCleared)
{
    EXPECT_EQ(written(layout.buildLcdText(2, Second, "0123456789", 1)), Written(0x4D, " 0123456789   "));
    // The ten characters before covered two fields, so 14 columns are written again, starting one
    // column left of the field at 4E. The first line, checked next, keeps its own record.
    EXPECT_EQ(written(layout.buildLcdText(2, Second, "abcd", 1)), Written(0x4D, " abcd         "));
    EXPECT_EQ(written(layout.buildLcdText(2, First, "abcd", 1)), Written(0x0D, " abcd  "));
    layout.clearLcdFieldSpans();
    EXPECT_EQ(written(layout.buildLcdText(2, Second, "abcd", 1)), Written(0x4D, " abcd  "));
    EXPECT_EQ(written(layout.buildLcdText(0, Second, "abcd", 2)), Written(0x40, "abcd         "));
}

TEST_F(DisplayFields, ATextTooLongForTheLastFieldEndsWithTheLine)
{
    // Fourteen columns from 29 end at 36, the line's last. The text moves left to fit, whereas
    // buildLcdField() below cuts it off.
    EXPECT_EQ(written(layout.buildLcdText(7, First, "0123456789", 1)), Written(0x29, "    0123456789"));
    EXPECT_EQ(written(layout.buildLcdText(7, First, "ab", 1)), Written(0x29, "        ab    "));
}

TEST_F(DisplayFields, NothingPassesTheEndOfTheLineOrBreaksTheMessage)
{
    EXPECT_EQ(written(layout.buildLcdField(7, First, "0123456789")), Written(0x30, " 012345"));
    EXPECT_EQ(written(layout.buildLcdText(7, Second, "ab", 1'000'000'000)), Written(0x70, " ab    "));
    EXPECT_EQ(written(layout.buildLcdLine(7, First, true, QString(80, u'x'))),
              Written(0, std::string(49, ' ') + "xxxxxx"));
    EXPECT_EQ(written(layout.buildLcdField(0, First, QString::fromLatin1("Fl\xF6te"))), Written(0, "Fl?te"));
    EXPECT_THAT(layout.buildLcdText(1, First, "ab", 0), testing::IsEmpty());
    EXPECT_THAT(layout.buildLcdField(8, First, "ab"), testing::IsEmpty());
}

} // namespace
