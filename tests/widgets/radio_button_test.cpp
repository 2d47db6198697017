/*
 * Checks radio buttons that each stand for one value of a shared address. A button writes its
 * value when it is chosen and is checked when memory holds that value. Losing the check, to a
 * neighbour or to memory, must write nothing.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/radio_button.h"

#include <QApplication>
#include <QButtonGroup>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QSize kFrame(20, 12);
constexpr QPoint kFarCorner(19, 11);

class RadioButton : public WidgetFixture {
protected:
    CRadioButton& addRadio(int onValue)
    {
        // Steps of 30 keep buttons 20 wide apart, so a click at a far corner meets only its own.
        auto& radio = add<CRadioButton>({QPoint(10 + 30 * m_count++, 10), kFrame});
        radio.setOnValue(onValue);
        radio.setCombinedImage(colourStrip(kFrame, 3));
        radio.setnSubImages(3);
        return radio;
    }

    int m_count = 0;
    QButtonGroup m_group;
};

TEST_F(RadioButton, AGroupFollowsMemoryAndAChoiceWritesOnce)
{
    m_memory->store(kAddress, 1);
    // The group ids equal the values, so checkedId can be compared with what memory holds.
    for (const int value : {0, 1, 2})
        m_group.addButton(&addRadio(value), value);
    bind();
    EXPECT_EQ(m_group.checkedId(), 1);

    click(*m_group.button(2), kFarCorner);
    EXPECT_THAT(takeWrites(), ElementsAre(2));
    EXPECT_EQ(rowShown(*m_group.button(2)), 0);
    EXPECT_EQ(rowShown(*m_group.button(1)), 1);

    m_memory->changeThroughTask(kAddress, 0);
    ASSERT_TRUE(waitUntil([&] { return m_group.checkedId() == 0; }));
    EXPECT_EQ(rowShown(*m_group.button(2)), 1);
    EXPECT_THAT(takeWrites(), IsEmpty());

    m_group.button(1)->click();
    EXPECT_THAT(takeWrites(), ElementsAre(1));
    EXPECT_EQ(m_group.checkedId(), 1);
}

TEST_F(RadioButton, StaysCheckedWhileMemoryHoldsItsValue)
{
    m_memory->define(kAddress, {.value = 4, .defaultValue = 1});
    auto& alone = addRadio(4);
    // Three buttons share the value 4, and the group allows one check among its two. Neither that
    // conflict, nor a click or key on a checked button, nor a reset to 1, which is not its value,
    // may write.
    m_group.addButton(&addRadio(4));
    m_group.addButton(&addRadio(4));
    bind();
    click(alone, kFarCorner);
    QTest::keyClick(&alone, Qt::Key_Space);
    alone.reset2defaults(0);
    EXPECT_TRUE(alone.isChecked());
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(RadioButton, OnlyFocusThatIsMovedToItChecksIt)
{
    auto& radio = addRadio(4);
    bind();
    for (const auto reason :
         {Qt::MouseFocusReason, Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::TabFocusReason}) {
        // Checked at the start of each pass, so it covers the reason before. Tab is last because
        // it alone checks the button, which writes 4.
        EXPECT_THAT(takeWrites(), IsEmpty());
        QFocusEvent focusIn(QEvent::FocusIn, reason);
        QApplication::sendEvent(&radio, &focusIn);
    }
    EXPECT_THAT(takeWrites(), ElementsAre(4));
}

TEST_F(RadioButton, SeparateImagesTrackUntilTheClickDelayEnds)
{
    auto& radio = addRadio(4);
    const widgets::FrameStrip images{colourStrip(kFrame, 8), 8};
    // Frames 5 to 7 have colours that the combined image of three rows lacks, so the row shown
    // proves that the separate images are used.
    radio.setnSubImages(2);
    radio.setOffState(images.frame(5));
    radio.setOnState(images.frame(6));
    radio.setTrackingState(images.frame(7));
    show();
    EXPECT_EQ(rowShown(radio), 5);
    QTest::mouseClick(&radio, Qt::LeftButton);
    EXPECT_EQ(rowShown(radio), 7);
    EXPECT_TRUE(waitUntil([&] { return rowShown(radio) == 6; }));
}

} // namespace
} // namespace test
