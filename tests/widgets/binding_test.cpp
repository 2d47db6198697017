/*
 * Binds several widgets to one address of a TestMemory and compares what they show with what they
 * write. Ranges, names and addresses are set before bind(); after it the value changes through a
 * widget, through the memory or from a task. takeWrites() hands over the writes since its last
 * call, so an empty list also proves that showing a value does not write it back.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/dial.h"
#include "widgets/fader.h"
#include "widgets/popup.h"
#include "widgets/pull_down_menu.h"
#include "widgets/state_display_widget.h"
#include "widgets/text_slider.h"

#include <QDialog>
#include <QSignalSpy>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Binding : public WidgetFixture {
protected:
    // The widgets are default member initialisers, so they exist before this body runs.
    Binding()
    {
        m_text.setUseTableId(true);
        m_fader.setThumbImage(colourStrip({16, 33}, 1));
    }

    std::vector<int> shown() const
    {
        return {m_knob.value(), m_text.value(), m_fader.value(), m_state.value()};
    }

    CDial& m_knob = add<CDial>();
    CTextSlider& m_text = add<CTextSlider>({60, 10, 40, 14});
    CFader& m_fader = add<CFader>({110, 10, 20, 132});
    StateDisplayWidget& m_state = add<StateDisplayWidget>({140, 10, 10, 10});
};

TEST_F(Binding, EachLayerIsShownWithItsTextAndNothingIsWritten)
{
    m_memory->setStringList(5, {"none"});
    // The ranges of layers 1 and 2 do not overlap and leave out 0. A widget that took 2000 while
    // its maximum was still -1 would show -1.
    m_memory->define({1, 2, 1}, {.value = -40, .minimum = -64, .maximum = -1});
    m_memory->define({1, 2, 2}, {.value = 2000, .minimum = 1500, .maximum = 3000});
    for (QObject* widget : m_panel->children())
        widget->setProperty("namedAddress", TestMemory::layeredNameOf(1, 2));
    // Has to listen before bind(0), because the text is sent while binding.
    const QSignalSpy faderTexts(&m_fader, &CFader::textualValueChange);

    bind(0);
    EXPECT_THAT(shown(), testing::Each(0));
    EXPECT_EQ(m_text.valueText(), "none");
    EXPECT_EQ(faderTexts.last().first(), "none");
    bind(1);
    EXPECT_THAT(shown(), testing::Each(-40));
    bind(2);
    EXPECT_THAT(shown(), testing::Each(2000));
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Binding, AWheelNotchWritesOnceAndTheOthersFollow)
{
    bind();
    for (QWidget* widget : std::initializer_list<QWidget*>{&m_knob, &m_text}) {
        // Without the focus first, its return to the panel after the notch would prove nothing.
        widget->setFocus();
        EXPECT_TRUE(turnWheel(*widget, kNotch));
        EXPECT_TRUE(m_panel->hasFocus());
    }
    // The text slider writes 2 and not 1, because it has already followed the knob to 1.
    EXPECT_THAT(m_memory->writes(),
                ElementsAre(TestMemory::Write{kAddress, 1}, TestMemory::Write{kAddress, 2}));
    EXPECT_THAT(shown(), testing::Each(2));
    EXPECT_EQ(m_text.valueText(), "2");
}

TEST_F(Binding, AFineWheelAddsUpUntilItTurnsBackOrMovesOn)
{
    bind();
    // 60 + 59 + 1 makes 120, a whole notch, and writes 1. The next 60 is dropped when the wheel
    // turns back, so the notch down writes 0 at once, and the last 60 is too little for a step.
    for (const int delta : {60, 59, 1, 60, -kNotch, 60})
        EXPECT_TRUE(turnWheel(m_knob, delta));
    // Together with the knob's last 60 this would make a notch if the widgets shared their
    // remainder.
    turnWheel(m_text, 60);
    EXPECT_FALSE(turnWheel(m_knob, kNotch, QPoint(-1, 0)));
    EXPECT_THAT(takeWrites(), ElementsAre(1, 0));
}

TEST_F(Binding, ABurstFromAnotherThreadCostsEachOneRefresh)
{
    bind();
    const int readsBefore = m_memory->reads(kAddress);
    for (int change = 1; change <= 1000; ++change)
        m_memory->changeThroughTask(kAddress, change % 128);
    // Waiting first puts every change before the refresh; a later one could ask for another read.
    ASSERT_TRUE(m_memory->waitForTask());
    deliverEvents();

    // One read for each of the four widgets, not one for each change. The last change leaves 1000
    // % 128 = 104.
    EXPECT_EQ(m_memory->reads(kAddress) - readsBefore, 4);
    EXPECT_THAT(shown(), testing::Each(1000 % 128));
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Binding, ARefusedChangeIsWrittenOnceAndUndone)
{
    m_memory->define(kAddress, {.value = 50, .refusesWrites = true});
    bind();
    m_knob.setValue(1);
    m_text.setValue(2);
    m_fader.setValue(3);
    // A refused value is not tried again, and going back to 50 is not written either.
    EXPECT_THAT(takeWrites(), ElementsAre(1, 2, 3));
    EXPECT_THAT(shown(), testing::Each(50));
    EXPECT_EQ(m_text.valueText(), "50");
}

TEST_F(Binding, ResetsAndPastesAreWrittenByThoseThatKnowThem)
{
    m_memory->setDefaults(kAddress, 10, 20);
    bind();
    const struct {
        TMemProxy& proxy;
        // The text slider writes no alternative default, and the state display neither writes nor
        // copies.
        std::vector<int> writes;
    } cases[] = {{m_knob, {10, 20, 99}}, {m_fader, {10, 20, 99}}, {m_text, {10, 99}}, {m_state, {}}};
    for (const auto& [proxy, writes] : cases) {
        m_memory->change(kAddress, 99);
        QByteArray clipboard;
        QDataStream copy(&clipboard, QIODevice::WriteOnly);
        // Copied while the value is 99, so that the paste after both resets writes 99 and not 10
        // or 20.
        proxy.copyParameters(copy, 0);
        proxy.reset2defaults(0);
        proxy.reset2AltDefaults(0);
        proxy.pasteParameters(QDataStream(clipboard), 0);
        EXPECT_EQ(takeWrites(), writes);
        EXPECT_EQ(clipboard.isEmpty(), writes.empty());
    }
}

TEST_F(Binding, AnAddressThatDoesNotResolveHidesAndNeverWrites)
{
    const QList<QWidget*> widgets = m_panel->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        ASSERT_TRUE(QMetaObject::invokeMethod(widget, "setNamedAddress", Q_ARG(QString, "nowhere")));
    bind();
    for (QWidget* widget : widgets) {
        EXPECT_TRUE(widget->isHidden());
        // Both directions are tried, because at one end of a range a notch could change nothing
        // and hide a write.
        turnWheel(*widget, -kNotch);
        turnWheel(*widget, kNotch);
    }
    m_state.setValueFromData(1);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Binding, WidgetsMayGoWhileRefreshesAndSignalsAreQueued)
{
    m_knob.setNumberToolTip(true);
    m_fader.setNumberToolTip(true);
    m_knob.raise(); // Now the panel destroys the knob's tip before the knob, and the fader before its tip.
    bind();
    // Blocking leaves the knob with a signal still to send, while the task adds queued refreshes,
    // so both are pending when the panel goes.
    m_knob.blockSignals(true);
    m_memory->change(kAddress, 1);
    m_memory->changeThroughTask(kAddress, 2);
    ASSERT_TRUE(m_memory->waitForTask());

    m_panel.reset();
    deliverEvents();
    m_memory->change(kAddress, 3);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

class Selectors : public WidgetFixture {
protected:
    Selectors()
    {
        m_popup.setLabels("a;b;c");
        m_menu.setMenuItemList("a;b;c");
    }

    CPopup& m_popup = add<CPopup>({10, 10, 71, 11});
    CPullDownMenu& m_menu = add<CPullDownMenu>({10, 30, 71, 11});
};

TEST_F(Selectors, AnAddressThatDoesNotResolveHidesAndNeverWrites)
{
    m_popup.setNamedAddress("nowhere");
    m_menu.setNamedAddress("nowhere");
    bind();
    // Neither choice is the first entry, so a bound widget would have something to write.
    m_popup.setSelection(1);
    m_menu.setCurrentImage(2);
    EXPECT_TRUE(m_popup.isHidden());
    EXPECT_TRUE(m_menu.isHidden());
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Selectors, MayGoWhileTheirRefreshesAreQueued)
{
    bind();
    m_memory->changeThroughTask(kAddress, 2);
    ASSERT_TRUE(m_memory->waitForTask());
    // Counted after the task has ended but before events run, so a refresh that outlives its
    // widget would show as a read.
    const int readsBefore = m_memory->reads(kAddress);

    m_panel.reset();
    deliverEvents();
    EXPECT_EQ(m_memory->reads(kAddress), readsBefore);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

/// A message box comes up while the mouse button is down, and the widget never sees the release.
class LostRelease : public WidgetFixture {
protected:
    // The modal box has to be shown between press and release: it blocks the panel, which then
    // gets no release. Hiding it lets later clicks through.
    void interruptPress(QWidget& widget, const QPoint& point)
    {
        press(widget, point);
        QDialog box(m_panel.get());
        box.setModal(true);
        box.show();
        release(widget, point);
        box.hide();
        deliverEvents();
    }
};

TEST_F(LostRelease, TheKnobTurnsOnFromItsPresentValue)
{
    auto& knob = add<CDial>();
    bind();
    interruptPress(knob, {20, 2});
    m_memory->change(kAddress, 64);
    drag(knob, {{20, 2}, {38, 20}});
    // A quarter turn is worth 42, and 64 + 42 = 106. Starting from the 0 of the lost press would
    // give 42.
    EXPECT_THAT(takeWrites(), ElementsAre(106));
}

TEST_F(LostRelease, AClickOnTheTextSliderDoesNotBringTheOldValueBack)
{
    auto& text = add<CTextSlider>();
    bind();
    interruptPress(text, {5, 5});
    m_memory->change(kAddress, 64);
    click(text, {5, 5});
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(LostRelease, TheButtonTakesTheNextClick)
{
    auto& button = add<COnOffButton>();
    bind();
    interruptPress(button, {5, 5});
    click(button, {5, 5});
    EXPECT_THAT(takeWrites(), ElementsAre(1));
}

} // namespace
} // namespace test
