/*
 * Drives the open mixer together with the common and part detail panels, and checks their
 * geometry, painting, bindings and reaction to clicks, wheel and keys. Changes go in through
 * editor.set or as input events and reach the widgets some time later, so a test runs
 * deliverEvents or waitUntil before it looks. What the panels send is read from editor.port, and
 * the windows they ask for from editor.services.opened. Widgets are looked up by object name, and
 * names repeat from strip to strip, so a search starts at the right strip.
 */
#include "include/add_on_ids.h"
#include "tests/addons/panels/panel_rig.h"
#include "tests/widgets/widget_fixture.h"
#include "widgets/dial.h"
#include "widgets/label_display.h"
#include "widgets/on_off_button.h"
#include "widgets/text_slider.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Opened = ClientServicesDouble::Extension;

// voiceName counts back from 16, because the search finds the label of part 16 first: part 5 is at
// index 11. Parts run from 1 to 16.
class Mixer : public testing::Test, public PanelRig {
protected:
    /// The voice names belong to the mixer, not to their strips.
    QLabel& voiceName(int part) const { return *m_mixer.findChildren<QLabel*>("ChVoiceName").at(16 - part); }

    QLabel& category(int part) const { return *stripOf(m_mixer, part).findChild<QLabel*>("ChBankName"); }

    // Initialized after the PanelRig base, which openMixer needs, and before the test body, so the
    // mixer is the first panel open in each test.
    QWidget& m_mixer = openMixer();
};

/// The controls and captions that are hidden, on whichever page.
int hiddenWidgets(const QWidget& panel)
{
    // Qt also reports widgets as hidden on a page that has not been shown yet. The explicit
    // show/hide attribute leaves those out, so that only cells hidden on purpose count. A control
    // without an address does not count either.
    return static_cast<int>(std::ranges::count_if(panel.findChildren<QWidget*>(), [](QWidget* widget) {
        const auto* proxy = dynamic_cast<TMemProxy*>(widget);
        return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden()
               && (proxy ? !proxy->namedAddress().isEmpty() : widget->inherits("QLabel"));
    }));
}

TEST_F(Mixer, TheStripsStandInTheirPlacesAlsoAfterALanguageChange)
{
    QWidget& part = openPartDetail(5);
    for (QWidget* panel : {&m_mixer, &part}) {
        // sendEvent runs the handlers at once; what they post for later arrives with
        // deliverEvents, so both come before the checks.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(panel, &change);
    }
    deliverEvents();

    EXPECT_EQ(m_mixer.window()->size(), QSize(841, 511));
    EXPECT_EQ(m_mixer.parentWidget()->size(), QSize(841, 511));
    EXPECT_EQ(stripOf(m_mixer, 1).geometry(), QRect(6, 4, 43, 501));
    // Voice names are placed in the mixer's coordinates, not their strip's. Parts 1 and 16 lie in
    // different rows, 16 pixels apart.
    EXPECT_EQ(voiceName(1).pos(), QPoint(8, 44));
    EXPECT_EQ(voiceName(16).pos(), QPoint(678, 60));
    EXPECT_EQ(m_mixer.findChild<QWidget*>("MasterStrip")->geometry(), QRect(744, 78, 91, 428));
    EXPECT_NE(labelWith(stripOf(m_mixer, 16), "Part 16"), nullptr);
    EXPECT_FALSE(voiceName(16).text().isEmpty());
    EXPECT_EQ(part.findChild<QLabel*>("PartNumber")->text(), "5");
}

/// The label as it paints itself, and as it would with the text alone on its background.
std::pair<QImage, QImage> paintingAndDrawn(CLabelDisplay& label, const QString& text)
{
    // The label is emptied to grab its bare background, then gets its own text back. The text
    // argument may be a shortened form of it, which is drawn by hand on that background.
    const QString given = label.text();
    label.setText({});
    QImage drawn = label.grab().toImage();
    label.setText(given);
    QPainter painter(&drawn);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::Active, label.foregroundRole()));
    painter.drawText(label.rect(), Qt::AlignCenter, text);
    painter.end();
    return {label.grab().toImage(), drawn};
}

TEST_F(Mixer, EachVoiceNameStaysOverTheStripsClearOfTheOthersAndReadsFromItsStart)
{
    // QRect::right() is the last column inside: strip 1, at x 6 and 43 wide, ends at 48. Hence the
    // + 1 below where one name begins right after another.
    const int lastStripRight = stripOf(m_mixer, 16).geometry().right();
    ASSERT_LT(lastStripRight, m_mixer.findChild<QWidget*>("MasterStrip")->x());
    for (int part = 1; part <= 16; ++part) {
        SCOPED_TRACE(part);
        const QRect name = voiceName(part).geometry();
        // The last name begins where that of part 14 ends, so it need not start over its own
        // strip.
        if (part < 16) {
            EXPECT_TRUE(stripOf(m_mixer, part).geometry().contains(name.topLeft()));
        }
        EXPECT_LE(name.right(), lastStripRight);
        // Nor over the next name in its row.
        if (part + 2 <= 16) {
            EXPECT_FALSE(name.intersects(voiceName(part + 2).geometry()));
        }
    }
    // The last one takes the free room of its row, up to the end of its strip.
    EXPECT_EQ(voiceName(16).geometry().left(), voiceName(14).geometry().right() + 1);
    EXPECT_EQ(voiceName(16).geometry().right(), lastStripRight);

    // A long name shows whole where it fits, else cut at its end; never without its first letters.
    for (const QString name : {"Dusk Drums", "SolarChime", "WWWWWWWWWW"}) {
        for (int part = 1; part <= 16; ++part) {
            SCOPED_TRACE(name.toStdString() + " in part " + std::to_string(part));
            auto& label = dynamic_cast<CLabelDisplay&>(voiceName(part));
            label.setText(name);
            const QFontMetrics metrics(label.font());
            const QString shown = metrics.horizontalAdvance(name) <= label.width()
                                      ? name
                                      : metrics.elidedText(name, Qt::ElideRight, label.width());
            const auto [painting, drawn] = paintingAndDrawn(label, shown);
            EXPECT_EQ(painting, drawn);
            // The two ordinary names must fit whole in every part; only the row of wide letters
            // may be cut.
            if (name != "WWWWWWWWWW") {
                EXPECT_EQ(shown, name);
            }
        }
    }
}

TEST_F(Mixer, OpeningPanelsBindsEveryControlAndChangesNothing)
{
    // The list opens both detail panels before the loop starts, so all three are open while each
    // is checked.
    for (const QWidget* panel : {&m_mixer, &openCommonDetail(), &openPartDetail(5)}) {
        for (QWidget* widget : panel->findChildren<QWidget*>()) {
            const auto* proxy = dynamic_cast<TMemProxy*>(widget);
            if (!proxy || proxy->namedAddress().isEmpty())
                continue;
            SCOPED_TRACE(proxy->namedAddress().toStdString());
            EXPECT_TRUE(proxy->isConnected());
            const auto* slider = qobject_cast<CTextSlider*>(widget);
            // A slider in view must show a value; a hidden one may be empty.
            EXPECT_FALSE(slider && !slider->isHidden() && slider->valueText().isEmpty());
        }
    }
    // Lets queued work run first, so that a message sent late by an opening panel is caught too.
    deliverEvents();
    EXPECT_THAT(editor.port.takeHex(), IsEmpty());
    EXPECT_FALSE(editor.object().isDocDirty());
}

TEST_F(Mixer, NoPanelTakesAColourOrFontFromTheDesktop)
{
    // The captures open the detail panels once, when the lambda is made. Each call then gives 16
    // pictures: index 0 is the mixer, 1 to 8 the common pages and 9 to 15 the part pages, so
    // "picture 11" is part page 2.
    const auto pictures = [&, &common = openCommonDetail(), &part = openPartDetail(5)] {
        std::vector<QImage> all{m_mixer.grab().toImage()};
        for (const auto& [panel, pages] : {std::pair{&common, 8}, {&part, 7}}) {
            for (int page = 0; page < pages; ++page) {
                showPage(*panel, page);
                // Focus may land on another widget from one round to the next, and its mark would
                // then differ between the pictures.
                if (QWidget* const focused = QApplication::focusWidget())
                    focused->clearFocus();
                all.push_back(panel->grab().toImage());
            }
        }
        return all;
    };
    deliverEvents();
    // This round is thrown away, so that both rounds compared show pages that have been painted
    // before.
    pictures();
    const std::vector<QImage> before = pictures();

    QApplication::setPalette(QPalette(Qt::darkMagenta, Qt::darkYellow));
    QApplication::setFont(QFont("Serif", 20, QFont::Bold, true));
    deliverEvents();
    const std::vector<QImage> after = pictures();
    for (std::size_t index = 0; index < before.size(); ++index)
        EXPECT_TRUE(after[index] == before[index]) << "picture " << index;
}

TEST_F(Mixer, AWheelNotchSendsOneChangeAndMovesThatPartOnly)
{
    const auto& own = controlFor<CTextSlider>(openPartDetail(5), "kPartEQHiGain");
    const auto& other = controlFor<CTextSlider>(openPartDetail(6), "kPartEQHiGain");
    const QString before = own.valueText();

    turnWheel(controlFor<CDial>(stripOf(m_mixer, 5), "kPartEQHiGain"), kNotch);
    ASSERT_TRUE(waitUntil([&] { return own.valueText() != before; }));
    // One matcher in the list means exactly one message; only its beginning is fixed.
    EXPECT_THAT(editor.port.takeHex(), ElementsAre(testing::StartsWith("F0 7D 10 4B 37 04 38")));
    // Checked after the wait, when the change has already reached the panel of part 5.
    EXPECT_EQ(other.valueText(), before);
}

TEST_F(Mixer, TheBankMsbAloneRenewsTheVoiceTextsAndAnUnlistedBankEmptiesThem)
{
    const QWidget& part = openPartDetail(5);
    const QLabel* const bank = labelWith(part, "PRE1");
    ASSERT_NE(bank, nullptr);
    constexpr short kGeneralMidi = 5;
    short voices = 0;
    short unused = 0;
    // The call fills in its last three arguments. Only the first is wanted, and it picks the bank
    // whose voice 0 is renamed, so the new name can appear only if the texts are looked up again.
    editor.object().nthDisplayBank(kGeneralMidi, voices, unused, unused);
    editor.object().setVoiceName(voices, 0, "Glass Harp");

    editor.set(kBankMsb, 0);
    ASSERT_TRUE(waitUntil([&] { return bank->text() == "GM"; }));
    EXPECT_EQ(voiceName(5).text(), "Glass Harp");
    EXPECT_NE(labelWith(part, "Glass Harp"), nullptr);
    EXPECT_FALSE(category(5).text().isEmpty());

    editor.set(kBankMsb, 99);
    ASSERT_TRUE(waitUntil([&] { return bank->text().isEmpty(); }));
    // No further wait: the voice texts must be empty by the time the bank's name is.
    EXPECT_EQ(voiceName(5).text(), "");
    EXPECT_EQ(category(5).text(), "");
}

TEST_F(Mixer, ADrumBankHidesTheCellsItLacksAndANormalBankRestoresThem)
{
    QWidget& part = openPartDetail(5);
    // The page has to be in front for isVisible below, which also asks that every parent be shown;
    // isHidden looks at the widget alone.
    showPage(part, 2);
    const auto& slider = controlFor<CTextSlider>(part, "kPartPortamentoMode");
    const QString text = slider.valueText();
    EXPECT_EQ(hiddenWidgets(part), 0);

    editor.set(kBankMsb, 72);
    editor.set(kBankLsb, 48);
    ASSERT_TRUE(waitUntil([&] { return slider.isHidden(); }));
    EXPECT_TRUE(controlFor<CDial>(part, "kPartPortamentoMode").isHidden());
    EXPECT_TRUE(labelWith(part, "PortamntMode")->isHidden());
    EXPECT_TRUE(labelWith(part, "Detune(Hz)")->isVisible());
    // The detail asked for now, with the drum bank already set, must hide as many widgets as the
    // one that was open during the change.
    EXPECT_EQ(hiddenWidgets(openPartDetail(5)), hiddenWidgets(part));

    editor.object().flush(false);
    deliverEvents();
    // The MSB stays at 72, so the LSB alone leads from the drum bank back to a normal one.
    editor.set(kBankLsb, 0);
    ASSERT_TRUE(waitUntil([&] { return hiddenWidgets(part) == 0; }));
    EXPECT_EQ(slider.valueText(), text);
}

TEST_F(Mixer, ClicksOpenTheVoiceListAndTheDetailWindows)
{
    const auto clickOn = [](QWidget* widget) { click(*widget, widget->rect().center()); };
    clickOn(&voiceName(5));
    clickOn(&category(5));
    clickOn(stripOf(m_mixer, 5).findChild<QWidget*>("DetailButton"));
    clickOn(m_mixer.findChild<QWidget*>("MasterStrip")->findChild<QWidget*>("DetailButton"));
    clickOn(labelWith(openPartDetail(6), voiceName(6).text()));
    // The order is that of the clicks. The name and the category of part 5 both ask for 21 and the
    // name of part 6 for 22, so the number follows the part.
    EXPECT_THAT(editor.services.opened,
                ElementsAre(Opened{GUID_DialogsAddOn, 21}, Opened{GUID_DialogsAddOn, 21},
                            Opened{GUID_PartDetailAddOn, 5}, Opened{GUID_CommonDetailAddOn, 1},
                            Opened{GUID_DialogsAddOn, 22}));
}

TEST_F(Mixer, TabRunsDownAStripAndAroundThePanel)
{
    QWidget* const window = m_mixer.window();
    // Sends the key to whichever widget has the focus and returns the name of the one that has it
    // afterwards.
    const auto tab = [&](Qt::Key key) {
        QTest::keyClick(window->focusWidget(), key);
        return window->focusWidget()->objectName();
    };
    category(1).setFocus();
    QStringList visited;
    // Thirteen steps make twelve other stops and then a ChBankName again.
    for (int step = 0; step < 13; ++step)
        visited << tab(Qt::Key_Tab);
    EXPECT_EQ(visited.join(' '), "ChVoiceName ChEqHi ChEqMid ChEqLow InsertionButton ChEffRev ChEffCho "
                                 "MuteButton SoloButton ChPan ChannelFader DetailButton ChBankName");

    category(1).setFocus();
    EXPECT_EQ(tab(Qt::Key_Backtab), "DetailButton");
    // Strips have a DetailButton too, so the name alone does not show that the focus went back
    // around to the master strip.
    EXPECT_TRUE(m_mixer.findChild<QWidget*>("MasterStrip")->isAncestorOf(window->focusWidget()));
    tab(Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget(), &category(1));
}

} // namespace
} // namespace test
