/*
 * Opens the selector's grid of labels by mouse, chooses by mouse or key, and checks the text, the
 * cells and the values written. A label stands for the memory's minimum plus its place in the list
 * as given, and sorting or removing labels must not change that value. The last two tests need no
 * window and check the arithmetic of the grid alone: how labels form groups and how the keys walk
 * the cells.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/popup.h"
#include "widgets/popup_item.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QPoint kInside(2, 2);

class Popup : public WidgetFixture {
protected:
    void bindWith(const QString& labels, int value, int minimum = 0)
    {
        m_memory->define(kAddress, {.value = value, .minimum = minimum});
        m_popup.setLabels(labels);
        bind();
    }

    // The grid must be closed before the call. The reference holds only while it is open, as a
    // closed grid is destroyed once events are delivered.
    CPopupItem& open()
    {
        click(m_popup, kInside);
        EXPECT_TRUE(isOpen());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_popup.PopupItem()));
        return *m_popup.PopupItem();
    }

    // A closed grid may still exist for a while, so the pointer alone does not tell.
    bool isOpen() const { return m_popup.PopupItem() && m_popup.PopupItem()->isVisible(); }
    QList<CPopupLabel*> cells() const { return m_popup.findChildren<CPopupLabel*>(); }

    void choose(int index)
    {
        open();
        click(*cells().at(index), kInside);
        EXPECT_FALSE(isOpen());
    }

    void type(Qt::Key key) { QTest::keyClick(m_popup.PopupItem()->windowHandle(), key); }

    CPopup& m_popup = add<CPopup>({10, 10, 71, 11});
};

TEST_F(Popup, OpensAsEvenRowsAndTheKeysChoose)
{
    m_popup.setColumnsCount(3);
    m_popup.setGrouping(false);
    bindWith("a;b;;c;d;e;f;g;", 12, 10);
    EXPECT_EQ(m_popup.text(), "c");

    // The selector was added 11 high, so y 10 is its last line of pixels and the grid overlaps it
    // there.
    EXPECT_EQ(open().pos(), m_popup.mapToGlobal(QPoint(0, 10)));
    std::map<int, int> cellsInRow;
    for (const CPopupLabel* cell : cells())
        ++cellsInRow[cell->y()];
    // Empty parts of the list are dropped, which leaves seven labels. Three columns then give rows
    // of 3, 2 and 2, not 3, 3 and 1. The map sorts by y, so the rows come from top to bottom.
    EXPECT_THAT(cellsInRow, ElementsAre(testing::Pair(testing::_, 3), testing::Pair(testing::_, 2),
                                        testing::Pair(testing::_, 2)));
    EXPECT_EQ(cells()[2]->look(), CPopupLabel::Look::Selected);

    type(Qt::Key_Right);
    type(Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(m_popup.isDown());
    EXPECT_THAT(takeWrites(), IsEmpty());

    open();
    // The keys start from the selected cell: from index 2 Right leads to 3, and Return writes 10 +
    // 3.
    type(Qt::Key_Right);
    type(Qt::Key_Return);
    EXPECT_THAT(takeWrites(), ElementsAre(13));
    EXPECT_EQ(m_popup.text(), "d");
    deliverEvents();
    EXPECT_EQ(m_popup.PopupItem(), nullptr);
}

TEST_F(Popup, AClickOutsideClosesTheGridAlsoOnTheSelector)
{
    bindWith("a;b", 0);
    // The first point lies on the panel, the second on the selector itself, where the click that
    // closes the grid must not open it again.
    for (const QPoint point : {QPoint(200, 200), kInside}) {
        open();
        click(m_popup, point);
        EXPECT_FALSE(isOpen());
        EXPECT_FALSE(m_popup.isDown());
    }
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Popup, EqualTextsKeepTheirOwnValues)
{
    bindWith("A;B;A", 2);
    open();
    EXPECT_THAT(takeWrites(), IsEmpty());
    m_memory->change(kAddress, 0);
    EXPECT_EQ(cells()[0]->look(), CPopupLabel::Look::Selected);
    // Texts cannot tell the two A cells apart, so the write has to come from the place: 2, though
    // memory holds 0 with the same text.
    click(*cells()[2], kInside);
    EXPECT_THAT(takeWrites(), ElementsAre(2));
}

TEST_F(Popup, SortedAndRemovedLabelsKeepTheirValues)
{
    m_popup.setSorted(true);
    bindWith("10;07;2;7", 5, 5);
    // The values from the minimum 5 on are 10 for 5, 07 for 6, 2 for 7 and 7 for 8. Sorting by
    // number gives 7, 6, 8, 5; equal numbers keep their order, and 07 loses its zero.
    EXPECT_EQ(m_popup.labels(), "2;7;7;10");
    EXPECT_EQ(m_popup.currentSelection(), 3);
    for (const int index : {0, 1, 2, 3})
        m_popup.setSelection(index);
    EXPECT_THAT(takeWrites(), ElementsAre(7, 6, 8, 5));

    m_popup.setSorted(false);
    m_popup.setLabels("a;b;c;d;e;f");
    // Both ends of the range go: c, d and e. The label f keeps its value, 5 + 5.
    m_popup.removeMenuRange(2, 4);
    EXPECT_EQ(m_popup.labels(), "a;b;f");
    EXPECT_EQ(m_popup.text(), "a");
    m_popup.setSelection(2);
    EXPECT_THAT(takeWrites(), ElementsAre(10));
}

TEST_F(Popup, AValueWithoutALabelLeavesTheOldOneWhichThenWrites)
{
    bindWith("a;b", 1);
    choose(1);
    m_memory->change(kAddress, 9);
    EXPECT_EQ(m_popup.text(), "b");
    EXPECT_THAT(takeWrites(), IsEmpty());
    // The text is still b, but memory holds 9, so choosing b is a change and writes 1. The first
    // choice of b met a 1 in memory and wrote nothing.
    choose(1);
    EXPECT_THAT(takeWrites(), ElementsAre(1));
}

TEST_F(Popup, SignalsEachChangeOnceAndWritesOnlyAReset)
{
    bindWith("a;b;c", 0);
    m_memory->setDefaults(kAddress, 2, 0);
    QSignalSpy changes(&m_popup, SIGNAL(selectionChanged(int)));
    m_memory->changeThroughTask(kAddress, 1);
    ASSERT_TRUE(waitUntil([&] { return m_popup.text() == "b"; }));
    m_popup.reset2AltDefaults(0);
    m_popup.reset2defaults(0);
    EXPECT_THAT(takeWrites(), ElementsAre(2));
    EXPECT_THAT(changes, ElementsAre(ElementsAre(1), ElementsAre(2)));
}

TEST_F(Popup, WithoutLabelsNothingIsWritten)
{
    m_popup.setColumnsCount(0);
    bindWith({}, 3);
    open();
    // Return comes last, as it may close the grid that type sends its keys to.
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return})
        type(key);
    m_popup.setEnabled(false);
    EXPECT_EQ(m_popup.text(), "---");
    m_popup.setEnabled(true);
    EXPECT_EQ(m_popup.text(), "");
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Popup, FetchesAStringListOnceUntilForced)
{
    m_memory->setStringList(4, {"x", "y"});
    m_popup.setTableId(4);
    bindWith({}, 1);
    m_memory->setStringList(4, {"p", "q"});
    m_memory->change(kAddress, 0);
    EXPECT_EQ(m_popup.text(), "x");
    m_popup.forceDynamicListRecreation(0);
    EXPECT_EQ(m_popup.text(), "p");
    EXPECT_THAT(takeWrites(), ElementsAre(0));
}

TEST_F(Popup, TheConfirmActionMayRefuseOrDestroyTheSelector)
{
    struct Action : NS_Utilities::IConfirmUserAction {
        MOCK_METHOD(int, confirmChange, (QObject*, int, int), (override));
    } action;
    EXPECT_CALL(action, confirmChange(&m_popup, 0, 1))
        .WillOnce(testing::Return(1))
        .WillOnce(testing::Return(0));
    EXPECT_CALL(action, confirmChange(&m_popup, 1, 0)).WillOnce([](QObject* asker, int, int) {
        delete asker;
        return 0;
    });
    m_popup.setUserConfirmAction(&action);
    bindWith("a;b", 0);

    choose(1);
    EXPECT_THAT(takeWrites(), IsEmpty());
    choose(1);
    open();
    // The action deletes the selector during this click, so m_popup is a dangling reference
    // afterwards. That rules out choose, which asks isOpen at its end.
    cells()[0]->click();
    EXPECT_THAT(takeWrites(), ElementsAre(1));
}

TEST_F(Popup, AGroupOverrideKeepsASizeForEachPart)
{
    m_popup.setGroupOverride("3;4");
    m_popup.setGroupOverride({});
    EXPECT_EQ(m_popup.groupOverride(), "");
    EXPECT_THAT(m_popup.getGroupOverride(), ElementsAre(3, 4));
    m_popup.setGroupOverride("2;;x;-1");
    // Parts that are empty or no number give 0, and -1 wraps round to 65535 in an unsigned short.
    EXPECT_THAT(m_popup.getGroupOverride(), ElementsAre(2, 0, 0, 65535));
}

TEST_F(Popup, TheGridStaysOnTheScreen)
{
    const QRect screen = m_panel->screen()->availableGeometry();
    m_panel->move(screen.bottomRight() - QPoint(50, 30));
    bindWith("a1;a2;a3;b;c", 0);
    EXPECT_EQ(open().geometry().bottomRight(), screen.bottomRight());
}

TEST_F(Popup, DisabledItShowsNoTextOrAGreyOne)
{
    const auto brightestRed = [&] {
        const QImage face = m_popup.grab().toImage();
        int red = 0;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                red = std::max(red, face.pixelColor(x, y).red());
        }
        return red;
    };
    // On a black face red can come only from the text, so its brightest value tells whether the
    // text is drawn, and how strongly.
    m_popup.setPalette(QPalette(Qt::black));
    m_popup.setButtonTextColor(Qt::red);
    bindWith("HEH", 0);
    EXPECT_GT(brightestRed(), 128);
    m_popup.setEnabled(false);
    EXPECT_EQ(brightestRed(), 0);
    m_popup.setGreyOnDisable(true);
    EXPECT_EQ(m_popup.text(), "HEH");
    EXPECT_THAT(brightestRed(), testing::AllOf(testing::Gt(0), testing::Le(128)));
}

TEST(LabelGrid, GroupsByPrefixOrBySize)
{
    const QStringList labels{"Hall1", "Hall2", "Hut", "Room", "Rise", "Plate"};
    // A match count of 0 groups by the first letter, as 1 would. An override sets the size of its
    // group and the last one serves for all later groups: {2} gives 2, 2, 2, and {4} gives 4 and
    // the 2 that are left. An override of 0 returns to the prefix: after Hall1 alone come Hall2
    // with Hut, Room with Rise, and Plate.
    const struct {
        int matchCount;
        QList<unsigned short> overrides;
        std::vector<int> sizes;
    } cases[] = {
        {0, {}, {3, 2, 1}}, {2, {}, {2, 1, 1, 1, 1}},  {1, {2}, {2, 2, 2}},
        {1, {4}, {4, 2}},   {1, {1, 0}, {1, 2, 2, 1}},
    };
    for (const auto& [matchCount, overrides, sizes] : cases)
        EXPECT_EQ(widgets::computeGroups(labels, true, matchCount, overrides), sizes);
}

TEST(LabelGrid, WalksColumnsAndSkipsEmptyCells)
{
    const widgets::LabelGrid grid({7}, 3);
    // The rows are 0 1 2, 3 4 and 5 6. Down from 5 goes to the top of the next column, 1; the last
    // column has only 2, and from there the walk wraps to 0. cellAbove must undo each step.
    const int downwards[] = {0, 3, 5, 1, 4, 6, 2, 0};
    for (std::size_t step = 1; step < std::size(downwards); ++step) {
        EXPECT_EQ(grid.cellBelow(downwards[step - 1]), downwards[step]);
        EXPECT_EQ(grid.cellAbove(downwards[step]), downwards[step - 1]);
    }
    // With no cell selected the walk starts as if from cell 0.
    EXPECT_EQ(grid.cellBelow(-1), 3);
}

} // namespace
} // namespace test
