/*
 * Checks how CFader and its base CSlider turn a value into a handle position and back. The 33
 * pixel thumb on the 132 pixel fader leaves 99 pixels of travel, on which the expected numbers
 * rest. The fader tests bind to a memory that can supply its own law, while the last two drive a
 * bare slider that has no address.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/fader.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

namespace test {
namespace {

using testing::Each;
using testing::ElementsAre;

/// Names the parameter in each text, and on request has a fader law of two values for each pixel.
struct FaderMemory : TestMemory {
    // Puts the address into the text, as in "1/2/3=60", so that a text asked for under another
    // address would be noticed.
    HRESULT MAPI_valueText(short c, int, QString* text, QPixmap*, int value, int, short a, short b) override
    {
        *text = QString("%1=%2").arg(nameOf({a, b, c})).arg(value);
        return S_OK;
    }

    // Turns a position into a value. The result is filled in either way, and the status says
    // whether the law applies.
    HRESULT MAPI_reservedI(int* inOut, short, short, int position) override
    {
        *inOut = 2 * position;
        return toStatus(hasLaw);
    }

    // The way back from value to position; an odd value rounds down, so 41 goes to position 20,
    // which stands for 40.
    HRESULT MAPI_reservedJ(int* inOut, short, short, int value) override
    {
        *inOut = value / 2;
        return toStatus(hasLaw);
    }

    bool hasLaw = false;
};

class Fader : public WidgetFixture {
protected:
    Fader()
        : WidgetFixture(makeCom<FaderMemory>())
    {
        // Row 0 is the normal thumb and row 1 the disabled one.
        m_fader.setThumbImage(colourStrip({16, 33}, 2));
        m_fader.setnSubImages(2);
        m_fader.setFlipValues(true);
    }

    QPoint handle() const { return m_fader.sliderRect().center(); }

    CFader& m_fader = add<CFader>({10, 10, 20, 132});
};

TEST_F(Fader, TheMaximumIsAtTheTopOfEveryRangeAndBothEndsCanBeReached)
{
    bind();
    for (const auto& [minimum, maximum] : {std::pair(0, 127), {10, 20}, {-20, -10}, {-127, 0}, {-24, 24}}) {
        m_memory->setRange(kAddress, minimum, maximum);
        m_memory->change(kAddress, maximum);
        EXPECT_EQ(m_fader.sliderRect(), QRect(0, 0, 16, 33));
        // Both drags aim beyond the fader, so the handle has to stop at 99 or 0 and the value
        // exactly at its limit.
        drag(m_fader, {handle(), {8, 200}});
        EXPECT_EQ(m_fader.sliderRect(), QRect(0, 99, 16, 33));
        EXPECT_EQ(m_memory->value(kAddress), minimum);
        drag(m_fader, {handle(), {300, 0}});
        EXPECT_EQ(m_memory->value(kAddress), maximum);
    }
}

TEST_F(Fader, ADragWritesTheValuesOnTheWayAndANotchTen)
{
    bind();
    drag(m_fader, {{8, 110}, {8, 77}, {8, 44}});
    // The press writes the present 0. 33 pixels up are 33 / 99 * 127 = 42.3, and 66 pixels are
    // 84.7, rounded to 85.
    EXPECT_THAT(takeWrites(), ElementsAre(0, 42, 85));
    turnWheel(m_fader, kNotch);
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(&m_fader, key);
    // Left writes nothing on a vertical fader. Home goes to the top, which is the maximum here.
    EXPECT_THAT(takeWrites(), ElementsAre(95, 96, 86, 127, 0));

    click(m_fader, {8, 49}, Qt::MiddleButton);
    // The middle button centres the handle on the pointer: 49 - 16 = 33.
    EXPECT_EQ(m_fader.sliderStart(), 33);
}

TEST_F(Fader, AClickKeepsTheValue)
{
    // No pixel stands for 98: 76 pixels of travel give 97 and 77 give 99. A click that worked the
    // value out from the position would therefore change it.
    m_memory->store(kAddress, 98);
    bind();
    click(m_fader, handle());
    drag(m_fader, {handle(), handle() + QPoint(3, 0)});
    click(m_fader, {8, 120});
    doubleClick(m_fader, handle());
    EXPECT_THAT(takeWrites(), Each(98));
}

TEST_F(Fader, PaintsOneRowOfTheThumbOverItsParent)
{
    m_memory->store(kAddress, 127);
    m_fader.setFocusColor(Qt::blue);
    bind();
    EXPECT_EQ(rowShown(m_fader, handle()), 0);
    m_fader.setFocus();
    EXPECT_EQ(colourAt(m_fader, handle()), QColor(Qt::blue));
    EXPECT_EQ(colourAt(m_fader, {8, 33}), kPanelColour);

    m_memory->setEditState(kAddress, TestMemory::EditState{.enabled = false});
    m_memory->change(kAddress, 0);
    EXPECT_EQ(rowShown(m_fader, QPoint(8, 131)), 1);
    EXPECT_EQ(colourAt(m_fader, {8, 0}), kPanelColour);
    m_fader.setnSubImages(0);
    EXPECT_EQ(colourAt(m_fader, {8, 131}), kPanelColour);
}

TEST_F(Fader, FollowsTheMemorysLawAndTellsItsOwnParametersText)
{
    static_cast<FaderMemory&>(*m_memory).hasLaw = true;
    m_memory->store(kAddress, 40);
    bind();
    // Value 40 is position 20, counted from the bottom of the 99 pixels.
    EXPECT_EQ(m_fader.sliderStart(), 99 - 20);

    const QSignalSpy texts(&m_fader, &CFader::textualValueChange);
    m_fader.blockSignals(true);
    drag(m_fader, {handle(), handle() - QPoint(0, 10)});
    m_fader.blockSignals(false);
    ASSERT_TRUE(waitUntil([&] { return !texts.isEmpty(); }));
    // 10 pixels up make position 30 and so value 60. The blocked signal comes later and carries
    // that last value.
    EXPECT_EQ(texts.first().first(), "1/2/3=60");
}

// Gives neutral answers, so the slider runs without a memory and with its minimum at the top or
// left.
struct PlainSlider : CSlider {
    using CSlider::CSlider;
    int applyFlipedTransformation(int value, int, int) const override { return value; }
    int tableId() const override { return 0; }
};

using Slider = WidgetFixture;

TEST_F(Slider, AHeldClickOnTheGroovePagesAtOnceAndThenRepeats)
{
    auto& slider = add<PlainSlider>({10, 10, 20, 200});
    // A range this long keeps the paging from reaching the pointer before the third step.
    slider.setMaxValue(100'000);
    show();

    QElapsedTimer clock;
    std::vector<qint64> times;
    QObject::connect(&slider, &CSlider::valueChanged, [&](int value) {
        if (value > 0)
            times.push_back(clock.elapsed());
    });
    clock.start();
    press(slider, {10, 190});
    EXPECT_GE(slider.value(), 10);
    ASSERT_TRUE(waitUntil([&] { return times.size() >= 3; }));
    release(slider, {10, 190});
    // The first repeat comes after about 300 ms and the next about 100 ms later. Only lower limits
    // are checked, because a busy machine can delay a timer.
    EXPECT_GE(times[1], 299);
    EXPECT_GE(times[2], 398);
    EXPECT_EQ(slider.tracking_state(), CSlider::Idle);
}

TEST_F(Slider, WithoutTrackingOnlyTheReleaseSetsTheValue)
{
    auto& slider = add<PlainSlider>({10, 10, 200, 20});
    slider.setOrientation(Qt::Horizontal);
    slider.setTracking(false);
    show();
    const QSignalSpy moves(&slider, &CSlider::sliderMoved);

    press(slider, slider.sliderRect().center());
    moveTo(slider, {250, 10});
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(moves.size(), 1);
    release(slider, {250, 10});
    EXPECT_EQ(slider.value(), 99);
    turnWheel(slider, kNotch);
    // Values are not flipped here, so a notch forward takes 10 away, where it adds 10 on the
    // fader.
    EXPECT_EQ(slider.value(), 89);
}

} // namespace
} // namespace test
