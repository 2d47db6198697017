/*
 * Checks the labels and the small picture widgets: what they draw in each state, which clicks they
 * report and which windows a double click opens. Many of these tests need no parameter and call
 * show() instead of bind(). Signals are caught by spies made before the first click, and pictures
 * are recognised by the row that rowShown() finds.
 */
#include "include/client_services.h"
#include "tests/widgets/widget_fixture.h"
#include "utilities/gui_state.h"
#include "utilities/v_guid.h"
#include "widgets/dial.h"
#include "widgets/editor_opener.h"
#include "widgets/pixmap_switcher.h"
#include "widgets/state_display_widget.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace test {
namespace {

using testing::ElementsAre;

class Label : public WidgetFixture {
protected:
    CHotspotLabel& m_label = add<CHotspotLabel>({10, 10, 80, 20});
};

TEST_F(Label, AnAlternativeTextGivesWayAfterItsEndHoweverOftenThatComes)
{
    m_label.setText("Volume");
    // The second round shows that an end that came twice leaves nothing behind to disturb the next
    // begin.
    for (int round = 0; round < 2; ++round) {
        m_label.altDisplayBegin();
        m_label.setTextNoUnit("12.5dB");
        EXPECT_EQ(m_label.text(), "12.5");

        QElapsedTimer clock;
        // Started before the first end, so the measured time includes the whole delay of about 700
        // ms.
        clock.start();
        m_label.altDisplayEnd();
        m_label.altDisplayEnd();
        ASSERT_TRUE(waitUntil([&] { return m_label.text() == "Volume"; }));
        EXPECT_GE(clock.elapsed(), 699);
    }
}

TEST_F(Label, TheBackgroundTellsFocusAndEnabledState)
{
    // A corner lies clear of the text, so its colour is that of the background.
    const QPoint corner(0, 0);
    m_label.setFocusColor(Qt::green);
    show();
    m_label.setFocus();
    EXPECT_EQ(colourAt(m_label, corner), QColor(0, 30, 0));
    m_label.setInverseColorOnFocus(true);
    m_label.setText("Pan");
    EXPECT_EQ(colourAt(m_label, corner), QColor(Qt::green));
    m_label.setEnabled(false);
    EXPECT_EQ(colourAt(m_label, corner), QColor(52, 54, 63));

    m_label.setcombinedImage(colourStrip(m_label.size(), 3));
    m_label.setnSubImages(3);
    m_label.setEnabled(true);
    // Disabling the label took its focus away, so this is the row for an enabled label without
    // focus.
    EXPECT_EQ(rowShown(m_label, corner), 0);
    m_label.setEnabled(false);
    EXPECT_EQ(rowShown(m_label, corner), 2);

    const QImage withoutText = m_label.grab().toImage();
    m_label.setText("Cutoff");
    // Another text gives the same image, which proves that a disabled label with a picture draws
    // no text until setGreyOnDisable() asks for it.
    EXPECT_EQ(m_label.grab().toImage(), withoutText);
    m_label.setGreyOnDisable(true);
    m_label.setText("Pan");
    EXPECT_NE(m_label.grab().toImage(), withoutText);
}

TEST_F(Label, ATypedNumberIsOnlyReported)
{
    auto& label = add<CLabelDisplay>({10, 50, 80, 20});
    label.setEditable(true);
    label.setText("3dB");
    show();
    const QSignalSpy numbers(&label, &CLabelDisplay::valueChanged);
    doubleClick(label, {5, 5});
    // The editor is a child of the label that is there after the double click. It starts with the
    // number alone, without the unit.
    auto* editor = label.findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), "3.0");

    // The typed text replaces the old number, and the \r stands for Return.
    QTest::keyClicks(editor, "-4.5\r");
    EXPECT_THAT(numbers, ElementsAre(ElementsAre(-4.5)));
    // The label keeps its text; the receiver of valueChanged decides what becomes of the number.
    EXPECT_EQ(label.text(), "3dB");
}

TEST_F(Label, OnlyTheInsideOfTheHotSpotAndTheKeysOfAFocusedLabelClick)
{
    m_label.setHotSpot({10, 5, 20, 10});
    show();
    const QSignalSpy clicks(&m_label, &CHotspotLabel::hotspotClicked);
    // The spot covers x 10 to 29 and y 5 to 14, and its outermost pixels do not count. (11, 6) is
    // the first point that does.
    for (const QPoint& border : {QPoint(10, 8), QPoint(29, 8), QPoint(15, 5), QPoint(15, 14)})
        click(m_label, border);
    click(m_label, {11, 6}, Qt::RightButton);
    QTest::keyClick(&m_label, Qt::Key_Space);
    // The right button and a key on a label without a focus colour do not count either.
    EXPECT_EQ(clicks.size(), 0);

    click(m_label, {11, 6});
    m_label.setFocusColor(Qt::green);
    QTest::keyClick(&m_label, Qt::Key_Return);
    EXPECT_EQ(clicks.size(), 2);
}

/// Opens the same window whatever is asked for.
struct Services : IClientServices {
    HRESULT CS_openExtension(const QUuid*, int index, QWidget** out, const QRect*, bool) override
    {
        // Records the index in the order of the calls. The window stays a member of this object,
        // so a caller must not delete it.
        opened.push_back(index);
        *out = &window;
        return S_OK;
    }

    HRESULT CS_workspace(QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_addOnPath(IGenericEditorPluginInterface*, QString*) override { return E_NOTIMPL; }
    HRESULT CS_findAddOn(const QUuid*, IGenericEditorPluginInterface**) override { return E_NOTIMPL; }
    HRESULT CS_findExtension(const QUuid*, int, QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_reparentWindow(QWidget*, QWidget*, const QPoint*, bool) override { return E_NOTIMPL; }
    HRESULT CS_closeWindow(QWidget*) override { return E_NOTIMPL; }
    HRESULT CS_reopenWindows(bool) override { return E_NOTIMPL; }
    HRESULT CS_menu(const QString*, QMenu**) override { return E_NOTIMPL; }
    HRESULT CS_widgetById(int, QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_activeWindow(QWidget**) override { return E_NOTIMPL; }
    HRESULT CS_refreshPorts() override { return E_NOTIMPL; }
    HRESULT CS_closeEditor() override { return E_NOTIMPL; }
    HRESULT CS_showHelp(const QString*) override { return E_NOTIMPL; }
    HRESULT CS_saveLayout(QDataStream*) override { return E_NOTIMPL; }
    HRESULT CS_loadLayout(QDataStream*) override { return E_NOTIMPL; }
    void* CS_component() override { return nullptr; }

    ~Services() override = default;

    std::vector<int> opened;
    QWidget window;
};

struct ServedMemory : TestMemory {
    IClientServices* MAPI_cs() const override { return &services; }
    // Mutable, because the const MAPI_cs() hands out a pointer through which the services are
    // changed.
    mutable Services services;
};

class Opener : public WidgetFixture {
protected:
    Opener()
        : WidgetFixture(makeCom<ServedMemory>())
    {}
};

TEST_F(Opener, ADoubleClickInItsStateOpensTheWindowOnTheProxysChannel)
{
    Services& services = static_cast<ServedMemory&>(*m_memory).services;
    auto& label = add<CHotspotLabel>({100, 10, 80, 20});
    // A pointer and not a reference, because the knob is deleted before the label.
    auto* knob = &add<CDial>();
    label.setHotSpot(label.rect());
    new EditorOpener(&label, knob, {}, 1, 0, 1);
    new EditorOpener(&label, knob, {}, 2, NS_Utilities::kControlModifier, 1);
    new EditorOpener(&label, knob, {}, 3, EditorOpener::kAnyState, 1);
    bind();

    doubleClick(label, {5, 5});
    doubleClick(label, {5, 5}, Qt::ControlModifier);
    delete knob;
    doubleClick(label, {5, 5});
    // The plain double click opens 1 and 3, the one with Ctrl 2 and 3. The third opens nothing,
    // because the openers' proxy is gone.
    EXPECT_THAT(services.opened, ElementsAre(1, 3, 2, 3));
    EXPECT_EQ(services.window.property("channel"), kAddress.c + 1);
    EXPECT_TRUE(services.window.isVisible());
}

using Indicator = WidgetFixture;

TEST_F(Indicator, TheStateDisplayShowsTheNearestRowAndReportsItsLayer)
{
    // The name covers layers 16 to 31, so bind(19) falls inside it.
    m_memory->defineName("lamp",
                         {{.a = 1, .c = AddressElement::kLayer, .b = 2, .rangeStart = 16, .rangeCount = 16}});
    auto& lamp = add<StateDisplayWidget>();
    lamp.setNamedAddress("lamp");
    lamp.setCombinedImage(colourStrip({16, 16}, 3));
    lamp.setnSubImages(3);
    bind(19);
    // The lamp takes the size of one row, not that of the whole strip.
    EXPECT_EQ(lamp.size(), QSize(16, 16));
    // A value beyond the last row shows row 2 and a negative one row 0. The loop ends with 4,
    // which the checks below build on.
    for (const auto& [value, row] : {std::pair(7, 2), {-5, 0}, {1, 1}, {4, 2}}) {
        lamp.setValueFromData(value);
        EXPECT_EQ(rowShown(lamp), row);
    }
    lamp.setBooleanLogic(true);
    EXPECT_EQ(rowShown(lamp), 0);
    lamp.setCmpValue(4);
    // In boolean logic row 1 means that the value equals the compare value, here 4.
    EXPECT_EQ(rowShown(lamp), 1);

    const QSignalSpy clicks(&lamp, &StateDisplayWidget::clicked);
    click(lamp, {5, 5}, Qt::RightButton);
    drag(lamp, {{5, 5}, {100, 100}});
    // The right click and the drag that ends outside the lamp make one report together, and it
    // carries the layer.
    EXPECT_THAT(clicks, ElementsAre(ElementsAre(19)));
}

TEST_F(Indicator, TheSwitcherShowsTheRowOfThePressedTab)
{
    auto& switcher = add<CPixmapSwitcher>();
    switcher.setCombinedImage(colourStrip({120, 20}, 4));
    switcher.setnSubImages(4);
    switcher.setTabbed(true);
    switcher.setTabArea({10, 0, 100, 20});
    show();
    const QSignalSpy changes(&switcher, &CPixmapSwitcher::indexChanged);
    // Four tabs share 100 pixels, 25 each from x = 10: 34 is still tab 0 and 35 is tab 1. The
    // outermost pixels 10 and 109 change nothing, and pressing tab 3 again at 100 sends no second
    // signal.
    for (const auto& [x, row] : {std::pair(35, 1), {10, 1}, {34, 0}, {109, 0}, {108, 3}, {100, 3}}) {
        click(switcher, {x, 10});
        EXPECT_EQ(rowShown(switcher), row) << x;
    }

    switcher.setUsesPalleteBitmap(true);
    switcher.toggleImage();
    // Index 4 is one past the last row. This call and the toggle from row 3 send one signal
    // together and end on row 0.
    switcher.setCurrentImage(4);
    EXPECT_EQ(rowShown(switcher), 0);
    EXPECT_THAT(changes, ElementsAre(ElementsAre(1), ElementsAre(0), ElementsAre(3), ElementsAre(0)));
}

} // namespace
} // namespace test
