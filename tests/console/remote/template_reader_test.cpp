/*
 * Reads console templates from a temporary folder and checks both what was loaded and which
 * complaints arose. Nearly all tests start from the small template and change one place in it with
 * replaced(), which also checks that the text to change occurs exactly once. Required sections
 * fail the load with a message naming the reader, while a faulty display style or a gap in the
 * category lists costs only the entry concerned or what follows it. The expected texts are spelled
 * out exactly, so a change of wording in the reader shows up here.
 */
#include "console/remote/template_reader.h"
#include "tests/console/remote/small_template.h"
#include "tests/support/printers.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <map>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// `loaded` is empty if the template was refused; the captions are filled in either case, since a
// usable template can have complaints too.
struct Reading {
    std::optional<ConsoleTemplate> loaded;
    QStringList captions;
};

// The folder exists only during the call, so the result has to hold all that a test looks at, and
// a path in it no longer leads to a file.
Reading readFolder(const std::map<std::string, QByteArray>& files)
{
    const test::TemporaryFolder folder;
    for (const auto& [name, text] : files)
        folder.write(name, text.toStdString());

    TemplateReader reader("Corvan");
    Reading reading{reader.MakeList(folder.file({})), {}};
    // Most complaints carry the plain text "ERROR", which is dropped to keep the expectations
    // short. Any other text is kept after the caption.
    for (const auto& [caption, text] : reader.complaints())
        reading.captions << (text == "ERROR" ? caption : caption + ": " + text);
    return reading;
}

QString badValue(const char* section, int number, const char* key = "Size")
{
    return QString::asprintf("A value is not right...\n SECTION [%s] - ITEM [%s] - NUMBER [%d]", section, key,
                             number);
}

QString cannotBuild(const char* section)
{
    return QString::asprintf("Cannot build a Window-Tree...\n SECTION [%s]", section);
}

TEST(TemplateReading, ListsThatShareKeysAreToldApart)
{
    const auto [loaded, captions] = readFolder({{"a.tpr", smallTemplate()}});
    ASSERT_TRUE(loaded);
    EXPECT_THAT(captions, IsEmpty());

    // In [Levels] the key 0 occurs twice in a row, once for each message list, and twice again
    // under [DispModeValue], for a constant and a variable entry. The sizes tell which line
    // belongs to which list.
    const PART_WINDOW_FORMAT& levels = loaded->windows.at(0).partFormat.value();
    EXPECT_THAT(levels.sendMsg1, ElementsAre("3,90547F"));
    EXPECT_THAT(levels.sendMsg2, ElementsAre("3,905400"));
    EXPECT_EQ(levels.valueConsts.at(0).text, "Part level");
    EXPECT_EQ(levels.valueVarias.at(0).address, Address(0x37, 0, 0x0E));
    EXPECT_EQ(levels.valueVarias.at(1).bank, 1);
    EXPECT_EQ(levels.nameVarias.at(0).text, "Own");
    EXPECT_FALSE(loaded->windows.at(2).partFormat || loaded->windows.at(2).commonFormat);
}

TEST(TemplateReading, AWindowMayLeaveOutItsFormatAndItsStrings)
{
    // Without its size the second message list is empty, although its line "0=3,905400" is still
    // there. It must not be taken for part of the first list.
    const QByteArray text = replaced(
        replaced(smallTemplate(), "[Details]\nMidiFormat=0\nSendMsg1Size=0\nSendMsg2Size=0\n", "[Details]\n"),
        "SendMsg2Size=1\n", "");
    const auto [loaded, captions] = readFolder({{"a.tpr", text}});
    ASSERT_TRUE(loaded);
    EXPECT_THAT(captions, IsEmpty());

    const PART_WINDOW_FORMAT& levels = loaded->windows.at(0).partFormat.value();
    EXPECT_THAT(levels.sendMsg1, ElementsAre("3,90547F"));
    EXPECT_THAT(levels.sendMsg2, IsEmpty());
    const COMMON_WINDOW_FORMAT& details = loaded->windows.at(1).commonFormat.value();
    EXPECT_EQ(details.midiFormat, 0);
    EXPECT_THAT(details.sendMsg1, IsEmpty());
    EXPECT_EQ(details.params.size(), 2U);
}

TEST(TemplateReading, TheLargestTemplateThatSupportsTheConsoleIsTaken)
{
    const QByteArray padding(4000, '\n');
    // The file c is three bytes larger than b, but "Corvans" does not fit the console's name
    // "Corvan", whereas "Corv" does as its beginning. It is passed over silently; only d, which
    // has no [Support] section, gives a complaint.
    const auto [loaded, captions] =
        readFolder({{"a.tpr", smallTemplate()},
                    {"b.tpr", smallTemplate() + padding},
                    {"c.tpr", replaced(smallTemplate(), "Corv", "Corvans") + padding},
                    {"d.tpr", padding + padding}});
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->path.endsWith("b.tpr"));
    EXPECT_THAT(captions, ElementsAre("A section was not found... : [Support]\n"));

    EXPECT_THAT(readFolder({}).captions, ElementsAre("Corvan: Not support"));
}

TEST(TemplateReading, AFaultIsNamedAndFailsItsReaderAlone)
{
    // Each case makes one change and names the reader that must fail. Many search texts include
    // the end of a section header or a line break, because "Size=2" alone occurs several times.
    // Renaming entry 59 to x, for example, leaves the size at 61 and so makes a hole in the list.
    const struct {
        QByteArray from;
        QByteArray to;
        int reader;
        QStringList captions;
    } cases[] = {
        {"Standalone=", "Plugin=", 0, {"Keyword \"Standalone\" is not found...\nSECTION [InitItem]"}},
        {"Size=61", "Size=60", 1, {"Number of KEY ID is not right.\nYou must register 61 ID by all means."}},
        {"\n59=",
         "\nx=",
         1,
         {"This number is not found...\n SECTION [KeyIDList] - ITEM [Size] - NUMBER [59]"}},
        {"Group]\nSize=2",
         "Group]\nSize=0",
         4,
         {"Number of \"Size\" is not right...(0)\nSECTION [BankGroup]"}},
        {"Group]\nSize=2", "Group]\nSize=999999999", 4, {badValue("BankGroup", 999999999)}},
        {"Struct]\nSize=8", "Struct]\nSize=-8", 5, {badValue("LcdAddrStruct", -8)}},
        {"Size=1\n0=000000",
         "Size=2\n0=000000",
         7,
         {"A value of \"Size\" must be 1, but becomes 2...\nSECTION [FaderMasterValueDisplay]"}},
        {"2=2,Unformatted", "2=3,Unformatted", 8, {badValue("WindowList", 2)}},
        {"1=Triple", "1=Groups", 9, {cannotBuild("Groups"), cannotBuild("Groups")}},
        {"1=Levels",
         "1=Support2\n[Support2]",
         9,
         {"[Support2] is not registered with [WindowList]...", cannotBuild("Triple"), cannotBuild("Groups"),
          cannotBuild("Groups")}},
        {"[Groups]\nSize=3",
         "[Groups]\nSize=-1",
         9,
         {"A value of \"Size\" is a minus...(-1) : [Groups]\n", cannotBuild("Groups")}},
        {"[DispModeName]", "[Other]", 10, {"Keyword \"DispModeName\" is not found...\nSECTION [Levels]"}},
        {"VariableSize=2",
         "VariableSize=3",
         10,
         {"This number is not found...\n SECTION [Levels] - SUB SECTION [DispModeValue] - ITEM "
          "[VariableSize] - "
          "NUMBER [2]"}},
        {"37080E,0,-1,-1,0", "37080E,0,-1", 10, {"Function \"ReadVariaLine\" gave back an error."}},
        {"370012,0,0,0,1,Masked", "37", 10, {"Function \"ReadParamLine\" gave back an error."}},
        {"37000E 37080E", "37000E", 11, {badValue("FaderValueDisplay", 0)}},
        {"0-1-2", "10-11-2", 13, {badValue("KeyOnJump", 0)}},
        {"0=1,---", "0=0,**", 15, {"I can register only character one...\nSECTION [InvalidChar]"}},
        {"0=1,---", "0=2,x", 15, {"<Type>=2 : This number is not defined...\nSECTION [InvalidChar]"}},
        {"0=1,---", "0=1," + QByteArray(61, '-'), 15, {badValue("InvalidChar", 0)}},
        {"0=0-0-0", "0=0" + QByteArray("-0").repeated(15), 16, {badValue("InitDispWindowTree", 0)}},
        {"0=OffOn",
         "1=OffOn",
         17,
         {"This number was not found...\n SECTION [DispStyleList] - ITEM [Size] - NUMBER [0]"}},
        {"0=1,0C", "0=3,0F00", 18, {badValue("BitMaskPattern", 0)}},
    };
    for (const auto& [from, to, reader, captions] : cases) {
        SCOPED_TRACE(to.constData());
        const Reading reading = readFolder({{"a.tpr", replaced(smallTemplate(), from, to)}});
        EXPECT_FALSE(reading.loaded);
        // Exactly one closing line is expected, so a fault in one section must not make the
        // readers of the others fail, though the template as a whole is refused.
        EXPECT_EQ(reading.captions,
                  captions + QStringList("CRemoteCtrlMng::MakeList - " + QString::number(reader)));
    }
}

TEST(TemplateReading, GroupsThatMultiplyWithoutEndAreRefused)
{
    // Each group holds the next one twice, so 40 levels unfold into 2^40 visits, more than a
    // million million. The innermost group is empty, so a limit on the number of windows alone
    // would not stop this; the reader has to give up on its own.
    QByteArray text = replaced(smallTemplate(), "1=Triple", "1=G0");
    // The second arg() fills both places marked %2, so the two entries name the same group.
    for (int level = 0; level < 40; ++level)
        text += QString("[G%1]\nSize=2\n0=G%2\n1=G%2\n").arg(level).arg(level + 1).toLatin1();
    EXPECT_FALSE(readFolder({{"a.tpr", text + "[G40]\nSize=0\n"}}).loaded);
}

TEST(TemplateReading, AFaultyStyleAndATwoDigitRouteEntryStillLoad)
{
    // The style's last line lacks its name, which costs the style but not the template. The route
    // leads to tree 12 although the template lists three trees; it is read as two digits and not
    // checked against the list here.
    const QByteArray text = replaced(replaced(smallTemplate(), "2=1,on", "2=1"), "0=0-0-0", "0=12-0-1");
    const auto [loaded, captions] = readFolder({{"a.tpr", text}});
    ASSERT_TRUE(loaded);
    EXPECT_THAT(captions, ElementsAre(badValue("OffOn", 2)));
    EXPECT_FALSE(loaded->styles.at(0));
    EXPECT_EQ(loaded->initialRoute.tree(), 12);
    EXPECT_THAT(loaded->initialRoute.levels(), ElementsAre(0, 1));
}

TEST(TemplateReading, CategoriesAreReadUpToTheFirstGap)
{
    // The second entry of type 1 is a bare name of 70 characters: it is cut to 49 and its other
    // fields stay empty or 0. Type 2 gives no count and yields an empty list without ending the
    // reading. Type 3 promises two entries but has one; that gap ends the reading, so type 4 stays
    // empty although it is complete.
    const QByteArray parts =
        "[ParamSelectType1]\nCategoryNum=2\n1=Long name,L,3,9,4\n2=" + QByteArray(70, 'x')
        + "\n[ParamSelectType2]\n[ParamSelectType3]\nCategoryNum=2\n1=a,b,0,1,0\n"
          "[ParamSelectType4]\nCategoryNum=1\n1=c,d,0,1,0\n";
    const auto [loaded, captions] = readFolder({{"a.tpr", smallTemplate()}, {"parts.ini", parts}});
    ASSERT_TRUE(loaded);
    EXPECT_THAT(captions, IsEmpty());

    using testing::FieldsAre;
    const CategoryLists& lists = loaded->categories;
    EXPECT_THAT(lists[0],
                ElementsAre(FieldsAre("Long name", "L", 3, 9, 4), FieldsAre(QString(49, u'x'), "", 0, 0, 0)));
    EXPECT_THAT(lists[1], IsEmpty());
    EXPECT_EQ(lists[2].size(), 1U);
    EXPECT_THAT(lists[3], IsEmpty());
}

} // namespace
