/*
 * Checks the conversions between parameter bytes and what is shown or sent. Display styles turn
 * bytes into text, and assign styles turn device bytes into values and back. Low numbers are built
 * in and need no file, while entries of the loaded lists are numbered from 100.
 */
#include "console/description/plug_in_board_blk.h"
#include "console/description/value_packing.h"
#include "tests/console/description/snippet_test.h"
#include "tests/support/printers.h"

namespace {

using Styles = SnippetTest;

TEST_F(Styles, BuiltInFormats)
{
    // The first two show a distance from 1024: the nibbles 0 3 14 8 make 1000 and 0 4 1 8 make
    // 1048, both 24 away. In style 6 the bytes 4 and 210 make 1234, shown as 123.4.
    const struct {
        int style;
        Bytes value;
        std::optional<QString> text;
    } cases[] = {
        {1, {0, 3, 14, 8}, "24"},
        {1, {0, 4, 1, 8}, "24"},
        {1, {0, 4, 1}, {}},
        {2, {0, 0}, "128"},
        {3, {0}, "  1"},
        {3, {127}, "128"},
        {4, {5, 9}, "  5"},
        {5, {}, {}},
        {6, {4, 210}, "123.4"},
        {7, {5}, "0.05"},
        {8, {0}, "-64"},
        {9, {0, 0, 0, 200, 7}, "72"},
        {11, {0}, "-192"},
        {19, {2}, "198"},
        {23, {5}, "-5"},
        {31, {0}, "-65536"},
        {33, {0}, "-262144"},
        {14, {128, 0, 0, 1}, "2"},
        {37, {3}, "300"},
        {32, {1}, {}},
        {0, {1}, {}},
        {-1, {1}, {}},
        {38, {1}, {}},
    };
    for (const auto& [style, value, text] : cases)
        EXPECT_EQ(CDispStyle().text(style, value), text) << style;
}

TEST_F(Styles, FileStylesLookUpTheSignificantBytesInUpperCase)
{
    // The first [Wave] must be passed over, as the sections are sought after the list that names
    // them.
    const std::string text = "[Wave]\nszPrm=1\nsize=1\n0=0A,Stands before the list\n"
                             "[DispStyleList]\nsize=2\n0=Wave\n1=Whole\n"
                             "[Wave]\nszPrm=1\nsize=3\n0=0A,Sine\n1=0b,Lower case\n2=0A,Saw\n"
                             "[Whole]\nszPrm=0\nsize=1\n0=000A,Ten\n";
    CDispStyle styles;
    ASSERT_TRUE(styles.load(file(text), {}));
    // With szPrm=1 the last byte, 0A, is looked up, and of its two lines the later one counts.
    // With szPrm=0 the whole value is used, so 00 0A finds Ten and 0A alone does not.
    EXPECT_EQ(styles.text(100, Bytes{7, 0x0A}), "Saw");
    EXPECT_EQ(styles.text(101, Bytes{0, 0x0A}), "Ten");
    EXPECT_FALSE(styles.text(101, Bytes{0x0A}));
    EXPECT_FALSE(styles.text(100, Bytes{0x0B}));
    EXPECT_FALSE(styles.text(102, Bytes{0x0A}));
    EXPECT_FALSE(styles.text(500, Bytes{0x0A}));

    for (const Edit& fault : {Edit{"size=3", "size=4"}, {"size=3", "size=-1"}, {"szPrm=0", ""}})
        EXPECT_FALSE(styles.load(file(edited(text, fault)), {})) << fault.to;
}

TEST_F(Styles, PackingTypesConvertBothWays)
{
    // The value keeps the length of the device bytes and stands at their end. Type 7 joins groups
    // of seven bits: 1, 2, 3 give 0x4000 + 0x100 + 3 = 0x4103. Types -1 and 99 copy the bytes.
    const struct {
        int type;
        Bytes device;
        Bytes value;
    } cases[] = {
        {1, {1, 2, 0x0A, 0x0F}, {0, 0, 0x12, 0xAF}},
        {2, {0x0A, 0x0F}, {0, 0xAF}},
        {3, {7, 0x7F}, {7, 0x7F}},
        {4, {0x7F, 0x7F}, {0x3F, 0xFF}},
        {4, {1, 0}, {0, 0x80}},
        {7, {1, 2, 3}, {0, 0x41, 3}},
        {8, {1, 2, 3, 4}, {0, 0x20, 0x81, 0x84}},
        {8, {0x7F, 0x7F, 0x7F, 0x7F}, {0x0F, 0xFF, 0xFF, 0xFF}},
        {-1, {0xFF, 1}, {0xFF, 1}},
        {99, {0xFF, 1}, {0xFF, 1}},
    };
    const CAsgnStyle styles;
    for (const auto& [type, device, value] : cases) {
        EXPECT_EQ(styles.decode(type, device), value) << type;
        EXPECT_EQ(styles.encode(type, value), device) << type;
    }
    for (const int type : {1, 2, 3, 4, 7, 8}) {
        EXPECT_FALSE(styles.decode(type, Bytes{1})) << type;
        EXPECT_FALSE(styles.encode(type, Bytes{1})) << type;
    }
}

TEST_F(Styles, PackingWorksInPlaceAndDropsWhatDoesNotFit)
{
    const struct {
        decltype(packValue)* convert;
        int type;
        Bytes before;
        Bytes after;
    } cases[] = {
        {packValue, 1, {0x12, 0xAF, 0, 0}, {1, 2, 0x0A, 0x0F}},
        {unpackValue, 1, {1, 2, 0x0A, 0x0F}, {0x12, 0xAF, 0x0A, 0x0F}},
        {unpackValue, 3, {8, 0}, {0, 0}},
        {packValue, 3, {1, 0x80}, {1, 0}},
        {packValue, 4, {0x40, 0}, {0, 0}},
        {unpackValue, 4, {0, 0x80}, {0, 0x80}},
        {packValue, 5, {0xFF, 0x80}, {0x7F, 0}},
        {unpackValue, 6, {1, 2, 3, 4, 5}, {0x12, 0x34, 3, 4, 5}},
        {packValue, 6, {0x12, 0x34}, {0x12, 0x34}},
        {unpackValue, 7, {0xFF, 0xFF, 0xFF}, {0x1F, 0xFF, 0xFF}},
    };
    for (const auto& [convert, type, before, after] : cases) {
        Bytes buffer = before;
        // Source and destination are the same buffer, so a converter has to read what it needs
        // before writing: packing 12 AF puts 2 where AF stood. Unlike in decode, a joined value
        // starts at the first byte, and the bytes behind it are left alone.
        EXPECT_TRUE(convert(type, buffer, buffer));
        EXPECT_EQ(buffer, after) << type;
    }
}

TEST_F(Styles, AnAssignStyleCountsItsPatterns)
{
    const std::string text = "[AssignStyleList]\nsize=2\n0=-1,2,0\n1=0,1,9\n"
                             "[AssignStyleDataList]\nsize=1\n0=Types\n"
                             "[Types]\nprmSize=3\nsize=3\n0=000000\n1=3F0A01\n2=3F0A02\n";
    CAsgnStyle styles;
    ASSERT_TRUE(styles.load(file(text), {}));
    EXPECT_EQ(styles.decode(100, Bytes{0x3F, 0x0A, 2}), (Bytes{0, 0, 2}));
    EXPECT_EQ(styles.decode(100, Bytes{0, 0x3F, 0x0A, 2}), (Bytes{0, 0, 0, 2}));
    EXPECT_EQ(styles.encode(100, Bytes{0, 0, 0, 1}), (Bytes{0, 0x3F, 0x0A, 1}));
    EXPECT_EQ(styles.encode(100, Bytes{0, 1}), (Bytes{0x0A, 1}));
    EXPECT_EQ(styles.minValue(100, Bytes(2)), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(styles.maxValue(100, Bytes(2)), (Bytes{0, 2}));

    EXPECT_FALSE(styles.decode(100, Bytes{0x11, 0x11, 0x11}));
    EXPECT_FALSE(styles.encode(100, Bytes{0, 0, 3}));
    // Style 101 names table 9, which is not in the list.
    EXPECT_FALSE(styles.decode(101, Bytes(3)));
    EXPECT_FALSE(styles.maxValue(102, Bytes(3)));
    for (const Edit& fault : {Edit{"3F0A02", "3F0A"}, {"3F0A02", "3F0AZZ"}, {"size=3", "size=2000000000"}})
        EXPECT_FALSE(styles.load(file(edited(text, fault)), {})) << fault.to;
}

} // namespace
