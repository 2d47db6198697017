/*
 * Works the Common Detail panel as a user would and checks that it agrees with the editor's memory
 * and with the mixer. The fixture opens the panel before each test; some tests open the mixer
 * beside it, change one of the two and wait until the other follows. Changes reach the widgets
 * through events, so a test waits or delivers events before it looks at them. What counts as
 * stored is read back from the editor, not from the widgets.
 */
#include "include/add_on_ids.h"
#include "tests/addons/panels/panel_rig.h"
#include "tests/support/dialog_answers.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/dial.h"
#include "widgets/hotspot_label.h"
#include "widgets/popup.h"
#include "widgets/text_slider.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;

// The values are page numbers and also serve as indexes into the header's tabs, so they must
// follow the order of the tabs.
enum Page { Arpeggiator, Reverb, Insertion = 5, Name = 7 };

class CommonDetail : public testing::Test, public PanelRig {
protected:
    /// The captions of the reverb's parameters. One is shown with its knob and slider, or none of the three.
    QStringList reverbCaptions() const
    {
        QStringList captions;
        for (int number = 1; number <= 16; ++number) {
            const QString address = "FCkCommonReverb/kRevParam" + QString::number(number);
            const QString caption = m_panel.findChild<QLabel*>(address)->text();
            // isHidden() tells whether the control itself was hidden, so the check also holds
            // while its page is not the one in front.
            EXPECT_EQ(controlFor<CDial>(m_panel, address).isHidden(), caption.isEmpty()) << number;
            EXPECT_EQ(controlFor<CTextSlider>(m_panel, address).isHidden(), caption.isEmpty()) << number;
            if (!caption.isEmpty())
                captions << caption;
        }
        return captions;
    }

    Bytes storedName()
    {
        // Only the first character's address is resolved by name. The other nine follow it in
        // steps of one in b.
        AddressElementList first;
        editor.api().MAPI_resolveNamedAddress(&first, "00kCommon/kCommMultiName1");
        Bytes name;
        for (int index = 0; index < 10; ++index)
            name.push_back(
                static_cast<std::uint8_t>(editor.get({first[0].a, first[0].c, first[0].b + index})));
        return name;
    }

    // Initialised after the PanelRig base, which has to exist before it can open a panel.
    QWidget& m_panel = openCommonDetail();
};

TEST_F(CommonDetail, TheReverbPageShowsTheParametersOfTheTypeChosenInTheMixer)
{
    auto& type = controlFor<CPopup>(openMixer(), "kRevType");
    // Sets the type in the mixer, but waits for the panel's own popup to show it, so that true
    // means the change has arrived here.
    const auto choose = [&](const QString& label) {
        type.setSelection(static_cast<int>(type.labels().split(';').indexOf(label)));
        return waitUntil([&] { return controlFor<CPopup>(m_panel, "kRevType").text() == label; });
    };
    showPage(m_panel, Reverb);
    // Taken before any choice and compared at the end with Concert Hall, so the test relies on
    // that being the type at the start.
    const QStringList hall = reverbCaptions();

    ASSERT_TRUE(choose("Twin Spring"));
    const QStringList spring = reverbCaptions();
    EXPECT_LT(spring.size(), hall.size());
    EXPECT_FALSE(spring.isEmpty());

    // A forced update of the whole panel must not bring back the controls that the shorter type
    // has no use for.
    editor.api().MAPI_forceRecursiveUpdate(&m_panel);
    deliverEvents();
    EXPECT_EQ(reverbCaptions(), spring);

    ASSERT_TRUE(choose("Concert Hall"));
    EXPECT_EQ(reverbCaptions(), hall);
}

TEST_F(CommonDetail, InsertionSwitchesFollowTheMixerAndANinthStaysUnlit)
{
    const QWidget& mixer = openMixer();
    showPage(m_panel, Insertion);
    const auto switches = m_panel.findChild<QWidget*>("InsertionSwitchPage")->findChildren<COnOffButton*>();
    // These buttons are lit when they are not on, so the sense is turned round here once for the
    // whole test.
    const auto isLit = [](const COnOffButton* button) { return !button->isOn(); };
    for (COnOffButton* button : switches) {
        if (isLit(button))
            button->click();
    }

    // The switch at index 2 belongs to strip 3. The pair is tried in both directions, first from
    // the panel and then from the mixer.
    auto* const inStrip = &controlFor<COnOffButton>(stripOf(mixer, 3), "kPartInsert");
    switches[2]->click();
    EXPECT_TRUE(waitUntil([&] { return isLit(inStrip); }));
    inStrip->click();
    EXPECT_TRUE(waitUntil([&] { return !isLit(switches[2]); }));

    // All are dark by now, so one click each lights the first eight, which is as many as may be
    // lit.
    for (COnOffButton* button : switches.first(8))
        button->click();
    // Taken with eight lit, to show that the refused ninth leaves nothing behind in memory, not
    // even a change to another part.
    const Bytes before = editor.multiImage();
    click(*switches[8], {5, 5});
    EXPECT_TRUE(waitUntil([&] { return !isLit(switches[8]); }));
    EXPECT_EQ(std::ranges::count_if(switches, isLit), 8);
    EXPECT_EQ(editor.multiImage(), before);
}

TEST_F(CommonDetail, TheNameIsWrittenOnReturnAndOnlyInAscii)
{
    showPage(m_panel, Name);
    auto* const name = m_panel.findChild<QLineEdit*>();
    const Bytes initial = storedName();
    name->setText("A¥B");
    // Setting the text alone must not store it; the Return below does.
    EXPECT_EQ(storedName(), initial);
    QTest::keyClick(name, Qt::Key_Return);
    // The yen sign is stored as 5C, its place in the Japanese variant of ASCII, and the unused
    // rest of the ten characters is filled with zeros.
    const Bytes written{0x41, 0x5C, 0x42, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(storedName(), written);

    DialogAnswers user;
    // The answer has to be ready before Return is pressed, because the message appears while the
    // key is being handled.
    user.press(QMessageBox::Ok);
    name->setText("Café");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_THAT(user.messages(), ElementsAre("Use the ASCII characters only"));
    EXPECT_EQ(storedName(), written);
    // After the refusal the field shows the stored name again, where 5C reads as a backslash.
    EXPECT_EQ(name->text(), "A\\B");

    // Unlike the é above, the Ω is not refused but replaced by a question mark. The text has ten
    // characters and so fills the name completely.
    name->setText("Ω456789012");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(name->text(), "?456789012");
}

TEST_F(CommonDetail, TheNameFieldLeftWithoutReturnShowsTheStoredNameAgain)
{
    showPage(m_panel, Name);
    QWidget& window = *m_panel.window();
    // Focus changes reach the field only in an active window, and the test depends on them.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* const name = m_panel.findChild<QLineEdit*>();
    const Bytes stored = storedName();
    const QString shown = name->text();
    ASSERT_FALSE(shown.isEmpty());

    const auto typeStrings = [&] {
        name->setFocus(Qt::MouseFocusReason);
        name->selectAll();
        QTest::keyClicks(name, "Strings");
        ASSERT_EQ(name->text(), "Strings");
    };
    // Two ways to leave the field without Return: a click on another tab, and hiding the window.
    // The second one is used again below by its index.
    const std::function<void()> leaves[] = {
        [&] {
            click(*m_panel.findChild<QWidget*>("Tab7"), {5, 5});
        },
        [&] {
            window.hide();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        },
    };
    for (const auto& leave : leaves) {
        typeStrings();
        leave();
        EXPECT_EQ(name->text(), shown);
        EXPECT_EQ(storedName(), stored);
    }

    // The field's own menu takes the focus only for a while; closing the window ends the edit.
    typeStrings();
    // Sent by hand, as the field would get it when its context menu opens. With this reason the
    // typed text must stay, whereas the other ways of leaving discard it.
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(name, &toMenu);
    EXPECT_EQ(name->text(), "Strings");
    leaves[1]();
    EXPECT_EQ(name->text(), shown);
}

TEST_F(CommonDetail, TheArpeggioLabelNamesTheTypeAndOpensTheList)
{
    auto* const label = m_panel.findChild<CHotspotLabel*>();
    EXPECT_EQ(label->text(), "Preset\nPop Up 1");

    // User types count from 8192, so 8447 is 8192 + 255 and reads User 256. 1787 lies outside that
    // range and still reads User 1, while 3FFF has no type at all.
    const std::pair<int, QString> cases[] = {
        {8192, "User\nUser 1"}, {1787, "User\nUser 1"}, {8447, "User\nUser 256"}, {0x3FFF, "No Type"}};
    for (const auto& [type, text] : cases) {
        editor.set({0x36, 0x00, 0x12}, type);
        deliverEvents();
        EXPECT_EQ(label->text(), text) << type;
    }

    click(*label, label->rect().center());
    EXPECT_THAT(editor.services.opened, ElementsAre(ClientServicesDouble::Extension{GUID_DialogsAddOn, 10}));
}

TEST_F(CommonDetail, TheLowFrequencyFollowsTheShape)
{
    const auto& frequency = controlFor<CTextSlider>(m_panel, "kEQFreq1");
    auto& shape = controlFor<CDial>(m_panel, "kEQShape1");
    // Goes to both ends of the shape, so that the frequency's limit and text have to follow at
    // least one real change.
    for (const int value : {shape.maximum(), shape.minimum()}) {
        shape.setValue(value);
        deliverEvents();
        EXPECT_EQ(frequency.maxValue(), editor.api().MAPI_maxValue(frequency.a, frequency.b, frequency.c));
        EXPECT_EQ(frequency.valueText(),
                  widgets::tableText(frequency, TextKind::Value, widgets::valueInMemory(frequency)));
    }
}

TEST_F(CommonDetail, APopupGetsAColumnForEachThirtyValuesAndAnUnboundOneIsLeftAlone)
{
    // The columns are the span divided by 30, rounded up: 30 gives 1, 40 gives 2 and 200 gives 7.
    // A popup has one label more than its span, so 31 labels still fit one column.
    const struct {
        const char* address;
        int span;
        int columns;
    } cases[] = {
        {"FCkCommonEQ/kEQFreq5", 30, 1},
        {"FCkCommonEQ/kEQFreq2", 40, 2},
        {"00kCommon/kCommARPVeloRate", 200, 7},
    };
    auto* const frame = m_panel.findChild<QWidget*>("ArpeggiatorPage")->findChild<QFrame*>();
    std::vector<CPopup*> bound;
    for (const auto& each : cases) {
        bound.push_back(new CPopup(frame));
        // The address must be set and the layer applied before the panel fills its popups, or this
        // one would count as unbound too.
        bound.back()->setNamedAddress(each.address);
        editor.api().MAPI_applyLayer(bound.back(), 0);
    }
    auto* const unbound = new CPopup(frame);
    unbound->setLabels("Off;On");
    unbound->setColumnsCount(4);

    QMetaObject::invokeMethod(&m_panel, "initComboBoxesFromMemAPI");
    for (std::size_t index = 0; index < bound.size(); ++index) {
        SCOPED_TRACE(cases[index].address);
        EXPECT_EQ(bound[index]->labels().split(';').size(), cases[index].span + 1);
        EXPECT_EQ(bound[index]->columnsCount(), cases[index].columns);
    }
    EXPECT_EQ(unbound->labels(), "Off;On");
    EXPECT_EQ(unbound->columnsCount(), 4);
}

TEST_F(CommonDetail, OneTabIsOnUnlessThePageDoesNotExist)
{
    const auto tabs = m_panel.findChild<QWidget*>("HeaderFrame")->findChildren<COnOffButton*>();
    const auto* const page = m_panel.findChild<QWidget*>("ReverbPage");
    // The second round clicks a tab that is already on, which must leave it on and not switch it
    // off.
    for (int time = 0; time < 2; ++time) {
        tabs[Reverb]->click();
        EXPECT_TRUE(page->isVisible() && tabs[Reverb]->isOn());
        EXPECT_EQ(std::ranges::count_if(tabs, &COnOffButton::isOn), 1);
    }

    // Page 8 is one past Name, the last page. No tab may stay on, but the page shown before
    // remains visible.
    QMetaObject::invokeMethod(&m_panel, "guiWindowChanged", Q_ARG(int, 17), Q_ARG(int, 8), Q_ARG(int, -1));
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(std::ranges::count_if(tabs, &COnOffButton::isOn), 0);
}

} // namespace
} // namespace test
