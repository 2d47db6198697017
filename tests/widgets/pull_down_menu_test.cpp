/*
 * Opens the menu, picks entries and compares the check mark and the writes with what memory holds.
 * An entry's value is the minimum plus its place in the list as given, also after sorting. The
 * entries are set after bind here, so filling the list happens with memory connected.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/pull_down_menu.h"

#include <QMenu>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PullDownMenu : public WidgetFixture {
protected:
    void bindWith(const QString& entries, int value, int minimum)
    {
        m_memory->define(kAddress, {.value = value, .minimum = minimum});
        bind();
        m_menu.setMenuItemList(entries);
    }

    void pick(int index)
    {
        click(m_menu, {2, 2});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_list));
        click(m_list, m_list.actionGeometry(m_list.actions().at(index)).center());
        EXPECT_FALSE(m_list.isVisible());
    }

    /// The entry with the check mark is in brackets.
    QString listed() const
    {
        QStringList texts;
        for (const QAction* action : m_list.actions())
            texts.append(action->isChecked() ? "[" + action->text() + "]" : action->text());
        return texts.join(' ');
    }

    CPullDownMenu& m_menu = add<CPullDownMenu>();
    // Found as soon as the menu is built, so m_menu has to stay declared before it: members are
    // initialized in that order.
    QMenu& m_list = *m_menu.findChild<QMenu*>();
};

TEST_F(PullDownMenu, FollowsMemoryAndWritesAPick)
{
    bindWith("Off;R&B;;On;", 11, 10);
    // The empty parts take no value, so On is 12. The ampersand is doubled because a single one in
    // an action's text marks a shortcut letter.
    EXPECT_EQ(listed(), "Off [R&&B] On");
    pick(1);
    EXPECT_EQ(listed(), "Off [R&&B] On");
    m_memory->changeThroughTask(kAddress, 12);
    ASSERT_TRUE(waitUntil([&] { return m_menu.selectedItem() == 2; }));
    EXPECT_THAT(takeWrites(), IsEmpty());

    pick(0);
    EXPECT_THAT(takeWrites(), ElementsAre(10));

    m_memory->change(kAddress, 13);
    // No entry stands for 13, so the old mark stays. Picking the marked Off still writes, as
    // memory does not hold 10.
    EXPECT_EQ(listed(), "[Off] R&&B On");
    EXPECT_THAT(takeWrites(), IsEmpty());
    pick(0);
    EXPECT_THAT(takeWrites(), ElementsAre(10));

    m_menu.setWantCheck(false);
    pick(2);
    EXPECT_EQ(listed(), "Off R&&B On");
}

TEST_F(PullDownMenu, SortedEntriesKeepTheirValuesAndStepsStayInside)
{
    m_menu.setSorted(true);
    bindWith("10;07;5;7", 2, 0);
    EXPECT_EQ(listed(), "[5] 07 7 10");
    m_menu.decMenu();
    m_menu.setCurrentImage(4);
    m_menu.setCurrentImage(-1);
    for (int step = 0; step < 4; ++step)
        m_menu.incMenu();
    m_menu.toggleImage();
    // Sorted, the values run 2, 1, 3, 0. The step down from the first entry and the places 4 and
    // -1 do nothing. Of four steps up three write, 1, 3 and 0, and the fourth stays at the end;
    // toggleImage alone goes round to the first entry, 2.
    EXPECT_THAT(takeWrites(), ElementsAre(1, 3, 0, 2));
}

TEST_F(PullDownMenu, FillingNeverWrites)
{
    bindWith("a;b", 1, 0);
    m_menu.disconnectMemAPI();
    m_menu.setMenuItemList("c;d");
    EXPECT_EQ(m_menu.selectedItem(), 0);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(PullDownMenu, ShowsFramesInPlaceOfTexts)
{
    m_menu.setCombinedImage(colourStrip({30, 10}, 3));
    m_menu.setnSubImages(3);
    bindWith("a;b;c;d", 2, 0);
    EXPECT_EQ(m_menu.size(), QSize(30, 10));
    m_menu.indexChanged(3);
    // The fourth entry has no frame among three, so the last one shown stays.
    EXPECT_EQ(rowShown(m_menu), 2);
    EXPECT_THAT(takeWrites(), IsEmpty());

    // Without a whole frame the texts serve.
    m_menu.setnSubImages(0);
    EXPECT_EQ(colourAt(m_menu, {2, 2}), kPanelColour);
    pick(3);
    EXPECT_EQ(m_menu.selectedItem(), 3);
    EXPECT_THAT(takeWrites(), ElementsAre(3));
}

TEST_F(PullDownMenu, OnlyTheLeftButtonAndTheKeysOfAFocusedMenuOpenIt)
{
    bindWith("a;b", 0, 0);
    click(m_menu, {2, 2}, Qt::RightButton);
    m_menu.setFocus();
    QTest::keyClick(&m_menu, Qt::Key_Space);
    // Checked before the focus rectangle is enabled, since the menu stays open after the last key.
    EXPECT_FALSE(m_list.isVisible());
    m_menu.setEnableFocusRect(true);
    QTest::keyClick(&m_menu, Qt::Key_Space);
    EXPECT_TRUE(m_list.isVisible());
}

} // namespace
} // namespace test
