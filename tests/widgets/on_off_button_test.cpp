/*
 * Drives the button with mouse, keys and memory changes and judges it by two things: the values
 * takeWrites returns and the frame the window shows. takeWrites also empties its list, so each
 * check covers just the steps since the last one. Buttons are added before bind, which applies the
 * layer and then shows the panel.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/cache_server.h"
#include "widgets/on_off_button.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QSize kFrame(31, 10);
constexpr QPoint kCorner(0, 0);
constexpr int kOnRow = 0;
constexpr int kOffRow = 1;
constexpr int kTrackingRow = 2;

class OnOffButton : public WidgetFixture {
protected:
    COnOffButton& addButton(int rows = 3, int x = 10)
    {
        // The 5 by 5 size is only a start: with its image the button takes the size of one frame,
        // 31 by 10, which leaves x 60 free for a second one.
        auto& button = add<COnOffButton>({x, 10, 5, 5});
        button.setCombinedImage(colourStrip(kFrame, rows));
        button.setnSubImages(rows);
        return button;
    }

    static void clickAndSettle(COnOffButton& button)
    {
        click(button, kCorner);
        // The tracking row outlasts the release, so without this wait the next click could come
        // too early to count. A failed ASSERT leaves only this helper, not the test.
        ASSERT_TRUE(waitUntil([&] { return rowShown(button) != kTrackingRow; }));
    }
};

TEST_F(OnOffButton, AClickWritesOnceAndKeepsTheTrackingLookForAMoment)
{
    auto& button = addButton();
    // Inverted logic swaps the rows and not the values: the click below writes 1 and ends on the
    // off row.
    button.setInvertedLogic(true);
    bind();
    EXPECT_EQ(button.size(), kFrame);
    EXPECT_EQ(rowShown(button), kOnRow);
    EXPECT_THAT(takeWrites(), IsEmpty());

    press(button, kCorner);
    EXPECT_EQ(rowShown(button), kTrackingRow);
    QElapsedTimer sinceRelease;
    // Started before the release, so the measured time can exceed the delay but not fall short of
    // it.
    sinceRelease.start();
    // Sent to the widget, these clicks let no timer run between them.
    QTest::mouseRelease(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_THAT(takeWrites(), ElementsAre(1));
    ASSERT_TRUE(waitUntil([&] { return rowShown(button) == kOffRow; }));
    EXPECT_GE(sinceRelease.elapsed(), 99);

    QTest::mouseClick(&button, Qt::RightButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_THAT(takeWrites(), ElementsAre(0));
}

TEST_F(OnOffButton, IsOnOnlyForItsOnValueFromAnyThread)
{
    auto& button = addButton();
    bind();
    // Only 1 counts as on; 2 shows the off row just as 0 does. The list ends on 0, so the 5 below
    // changes memory but not the look, and no paint may follow.
    for (const auto& [value, row] : {std::pair(1, kOnRow), {2, kOffRow}, {1, kOnRow}, {0, kOffRow}}) {
        m_memory->changeThroughTask(kAddress, value);
        EXPECT_TRUE(waitUntil([&, row = row] { return rowShown(button) == row; })) << value;
    }
    EXPECT_THAT(takeWrites(), IsEmpty());

    PaintCounter paints(button);
    m_memory->change(kAddress, 5);
    EXPECT_EQ(paints.take(), 0);
}

TEST_F(OnOffButton, AGroupButtonCannotBeSwitchedOffByMouseOrKeys)
{
    auto& first = addButton();
    auto& third = addButton(3, 60);
    first.setBoolClipValue(1);
    // A click on the button with clip value 3 writes 2, one less, and first goes off once memory
    // holds that 2.
    third.setBoolClipValue(3);
    third.setFocusColor(Qt::black);
    bind();
    EXPECT_TRUE(first.isOn());

    clickAndSettle(third);
    EXPECT_THAT(takeWrites(), ElementsAre(2));
    EXPECT_FALSE(first.isOn());

    clickAndSettle(third);
    QTest::keyClick(&third, Qt::Key_Space);
    EXPECT_TRUE(third.isOn());
    QTest::keyClick(&third, Qt::Key_Left);
    EXPECT_TRUE(third.isOn());
    EXPECT_THAT(takeWrites(), IsEmpty());

    third.setHasOffState(true);
    QTest::keyClick(&third, Qt::Key_Left);
    EXPECT_THAT(takeWrites(), ElementsAre(0));

    third.setDisabledUI(true);
    // Memory holds 0 by now, so third is off and a click it obeyed would write 2.
    clickAndSettle(third);
    QTest::keyClick(&third, Qt::Key_Up);
    QTest::keyClick(&third, Qt::Key_Space);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(OnOffButton, APushTriggerTogglesAtThePress)
{
    auto& button = addButton();
    button.setOnStateTrigger(COnOffButton::buttonPush);
    bind();
    press(button, kCorner);
    // Switching on happens at the press, with no tracking look. Switching off waits for the
    // release: the second press writes nothing and its release writes 0.
    EXPECT_THAT(takeWrites(), ElementsAre(1));
    EXPECT_EQ(rowShown(button), kOnRow);
    release(button, kCorner);
    press(button, kCorner);
    EXPECT_THAT(takeWrites(), IsEmpty());
    release(button, kCorner);
    EXPECT_THAT(takeWrites(), ElementsAre(0));
}

TEST_F(OnOffButton, ResetAndPasteWriteTheButtonsOwnValue)
{
    m_memory->define(kAddress, {.value = 1, .defaultValue = 7, .alternativeDefault = 0});
    auto& button = addButton();
    bind();
    QByteArray clipboard;
    QDataStream out(&clipboard, QIODevice::WriteOnly);
    button.copyParameters(out, 0);
    button.reset2AltDefaults(0);
    EXPECT_THAT(takeWrites(), IsEmpty());

    button.reset2defaults(0);
    button.pasteParameters(QDataStream(clipboard), 0);
    button.setNonBoolValue(9);
    // A value other than the on value is written as 0, not as itself: the default 7 gives 0, the
    // pasted 1 stays 1 and 9 gives 0.
    EXPECT_THAT(takeWrites(), ElementsAre(0, 1, 0));
}

TEST_F(OnOffButton, ASelectionObjectStandsInForTheAddress)
{
    m_memory->define(kAddress, {.value = 1, .defaultValue = 0});
    auto& button = addButton();
    button.setNamedAddress({});
    auto* notifier = new CSimpleNotifier(m_panel.get());
    notifier->setNamedAddress(TestMemory::nameOf(kAddress));
    button.setSelectionObject(notifier);
    bind();
    EXPECT_TRUE(button.isOn());

    button.reset2defaults(0);
    clickAndSettle(button);
    EXPECT_THAT(takeWrites(), ElementsAre(0, 1));

    // Deleting a child also takes it off the panel's list, so the panel does not destroy it again.
    delete notifier;
    clickAndSettle(button);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(OnOffButton, TheFaceFollowsStateCategoryAndEnablingWithoutAMemory)
{
    auto& button = add<COnOffButton>();
    button.setCombinedImage(colourStrip(kFrame, 4, 2));
    button.setnSubImages(4);
    button.setnImageCategories(2);
    show();
    EXPECT_EQ(rowShown(button), kOffRow);
    button.blockSignals(true);
    button.setOn(true);
    EXPECT_EQ(rowShown(button), kOnRow);
    button.setCurrentImage(1);
    button.setCurrentImage(2);
    // Category 2 is out of range and leaves 1 in place. rowShown compares with column 0 only, so
    // the colour itself is checked: (255, 100, 0).
    EXPECT_EQ(colourAt(button, kCorner), frameColour(kOnRow, 1));

    // Disabled in mid-press, the button gets no release.
    press(button, kCorner);
    button.setEnabled(false);
    release(button, kCorner);
    EXPECT_EQ(colourAt(button, kCorner).saturation(), 0);
    button.setHasDisableImage(true);
    EXPECT_EQ(colourAt(button, kCorner), frameColour(3, 1));
    button.setEnabled(true);
    EXPECT_EQ(colourAt(button, kCorner), frameColour(kOnRow, 1));
}

TEST_F(OnOffButton, ButtonsOfOneNameShareTheFirstOnesImages)
{
    struct Holder : QWidget, TCacheServer {};
    Holder holder;
    auto first = std::make_unique<COnOffButton>(&holder, "Mute");
    first->setCombinedImage(colourStrip(kFrame, 2));
    first->setnSubImages(2);
    // No window is shown here, so the test polishes the buttons itself. What first leaves with the
    // holder has to outlive it, since second is made after first is gone.
    first->ensurePolished();
    first.reset();

    COnOffButton second(&holder, "Mute");
    COnOffButton other(&holder, "Solo");
    second.ensurePolished();
    other.ensurePolished();
    EXPECT_EQ(second.staticPixmap().toImage().pixelColor(kCorner), frameColour(kOffRow));
    EXPECT_TRUE(other.staticPixmap().isNull());
}

} // namespace
} // namespace test
