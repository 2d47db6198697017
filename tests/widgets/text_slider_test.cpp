/*
 * Drags, clicks, keys and typed text change the slider, and the tests compare the values written
 * and the text shown. The text shows a tenth of the memory's value: 125 reads 12.5.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/text_slider.h"

#include <QLineEdit>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;

class TextSlider : public WidgetFixture {
protected:
    CTextSlider& m_slider = add<CTextSlider>({10, 50, 60, 14});
};

TEST_F(TextSlider, AWideRangeDragsFasterUnlessShiftIsHeld)
{
    bind();
    // The drag goes up 10 pixels from 0. That gives 5 up to a maximum of 126, 50 from 127 on and
    // 500 at 1000. With Shift, which drag passes to the press only, 1000 gives 5 again.
    const struct {
        int maximum;
        Qt::KeyboardModifiers modifiers;
        int value;
    } cases[] = {{100, {}, 5}, {126, {}, 5}, {127, {}, 50}, {1000, {}, 500}, {1000, Qt::ShiftModifier, 5}};
    for (const auto& [maximum, modifiers, value] : cases) {
        m_memory->setRange(kAddress, 0, maximum);
        m_memory->change(kAddress, 0);
        drag(m_slider, {{5, 7}, {5, -3}}, modifiers);
        EXPECT_THAT(takeWrites(), ElementsAre(value)) << maximum;
    }
}

TEST_F(TextSlider, ClicksAndKeysStep)
{
    m_memory->store(kAddress, 50);
    bind();
    click(m_slider, {5, 2});
    m_slider.setClickStepping(true);
    click(m_slider, {5, 7});
    click(m_slider, {5, 8});
    doubleClick(m_slider, {5, 2});
    // The click before stepping was enabled writes nothing. After it, y 7 still steps up and y 8
    // steps down, and the double click adds one step, not two.
    EXPECT_THAT(takeWrites(), ElementsAre(51, 50, 51));

    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(&m_slider, key);
    // Five keys give four writes: Up and Right together add one step, PageDown takes 10 off 52,
    // and Home and End go to the limits.
    EXPECT_THAT(takeWrites(), ElementsAre(52, 42, 0, 127));
}

TEST_F(TextSlider, AFormatConvertsOneNumberAndNothingElse)
{
    m_memory->store(kAddress, 125);
    bind();
    // A format that is not one number conversion is shown as it stands. In the unit a doubled
    // percent sign becomes one, and " %f" stays plain text.
    const struct {
        const char *format, *unit, *text;
    } cases[] = {
        {"%0.1f", " dB", "12.5 dB"}, {"%.2f", "%", "12.50%"},  {"%+.1f", "%% free", "+12.5% free"},
        {"%s%n%d", "", "%s%n%d"},    {"%g", " %f", "12.5 %f"}, {"%.1f", " µs", "12.5 µs"},
    };
    for (const auto& [format, unit, text] : cases) {
        m_slider.setFormatLabel(format);
        m_slider.setValueLabel(unit);
        m_slider.forceUpdate();
        EXPECT_EQ(m_slider.valueText(), text);
    }

    m_slider.setMatchValue(125);
    m_slider.setMatchLabel("thru");
    m_slider.forceUpdate();
    EXPECT_EQ(m_slider.valueText(), "thru");
    // The lookup function gets the raw 125 and goes before the match label, which still fits.
    m_slider.setLookupFunc([](QString& text, int value) { return !text.setNum(-value).isEmpty(); });
    m_slider.forceUpdate();
    EXPECT_EQ(m_slider.valueText(), "-125");
}

TEST_F(TextSlider, RepaintsOnlyForAnotherText)
{
    m_slider.setFormatLabel("%.0f");
    bind();
    // grab paints the widget too, so it stays outside the time that the counter measures.
    const QImage before = m_slider.grab().toImage();
    PaintCounter paints(m_slider);
    // 0.1 still reads 0 without decimals, so nothing is repainted; 10 reads 1.
    m_memory->change(kAddress, 1);
    EXPECT_EQ(paints.take(), 0);
    m_memory->change(kAddress, 10);
    EXPECT_EQ(paints.take(), 1);
    EXPECT_NE(m_slider.grab().toImage(), before);
}

TEST_F(TextSlider, ATypedNumberIsScaledAndWritten)
{
    m_slider.setEditable(true);
    m_slider.setEditFormat("%.2f");
    m_memory->store(kAddress, 15);
    bind();
    doubleClick(m_slider, {5, 7});
    auto* editor = m_slider.findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "1.50");

    // The typed text has to replace all of 1.50, and 7.5 is written as 75.
    QTest::keyClicks(editor, "7.5\r");
    EXPECT_THAT(takeWrites(), ElementsAre(75));
    EXPECT_TRUE(m_slider.hasFocus());
}

} // namespace
} // namespace test
