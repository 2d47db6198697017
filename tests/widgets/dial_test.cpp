/*
 * Checks how a CDial picks and paints a frame of its picture, and how the mouse, keys and wheel
 * turn it. The pictures come from colourStrip(), which lets rowShown() tell from the pixels which
 * row was painted. Most tests set the picture and the range, call bind(), and then change the
 * memory or drag along points around the centre. Vertical mode belongs to the class and not to one
 * knob, so the fixture has to clean it up.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/cache_server.h"
#include "widgets/dial.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <thread>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QSize kFrame(40, 40);
// The four points lie 15 pixels from the centre (20, 20), a quarter turn apart.
constexpr QPoint kTop(20, 5);
constexpr QPoint kRight(35, 20);
constexpr QPoint kBottom(20, 35);
constexpr QPoint kLeft(5, 20);

class Knob : public WidgetFixture {
protected:
    Knob() { dress(m_knob, 29); }
    // Resets the static mode here rather than in the test, so that a test that stops early cannot
    // pass it on to the next.
    ~Knob() override { CDial::setVerticalMode(false); }

    static void dress(CDial& knob, int rows)
    {
        knob.setCombinedImage(colourStrip(kFrame, rows));
        knob.setnSubImages(rows);
    }

    CDial& m_knob = add<CDial>();
};

// The range is spread over the rows that remain without the disabled one. With 29 rows, 64 gives
// 64 * 28 / 127 = 14. With 10 rows and row 9 disabled, 127 gives row 8; with row 0 disabled, 0
// gives row 1, or row 9 when inverted. A single row is used even if it is the disabled one.
TEST_F(Knob, PaintsTheRowOfItsValue)
{
    bind();
    const struct {
        int rows, disabledRow;
        bool inverted;
        int value, row;
    } cases[] = {
        {29, -1, false, 0, 0}, {29, -1, false, 64, 14}, {29, -1, false, 127, 28}, {10, 9, false, 127, 8},
        {10, 9, true, 0, 8},   {10, 0, false, 0, 1},    {10, 0, true, 0, 9},      {1, 0, false, 64, 0},
    };
    for (const auto& [rows, disabledRow, inverted, value, row] : cases) {
        if (rows != m_knob.nSubImages())
            dress(m_knob, rows);
        m_knob.setdisabledImageIndex(disabledRow);
        m_knob.setInverted(inverted);
        // No case uses 1, so the next line is a real change even when two cases in a row have the
        // same value.
        m_memory->change(kAddress, 1);
        m_memory->change(kAddress, value);
        EXPECT_EQ(rowShown(m_knob), row) << rows << " rows, value " << value;
    }
}

TEST_F(Knob, RepaintsOnlyForAnotherFrame)
{
    bind();
    PaintCounter paints(m_knob);
    // 1 * 28 / 127 is below 1, so row 0 stays and nothing is painted; 64 moves on to row 14.
    m_memory->change(kAddress, 1);
    EXPECT_EQ(paints.take(), 0);
    m_memory->change(kAddress, 64);
    EXPECT_EQ(paints.take(), 1);
}

TEST_F(Knob, HasAFocusedAndADisabledLookAndItsPicturesOutline)
{
    QPixmap strip = *m_knob.combinedImage();
    // Only the first frame is painted over. Each temporary painter ends with its statement, before
    // the strip is handed on.
    QPainter(&strip).fillRect(0, 0, 40, 40, Qt::black);
    QPainter(&strip).fillRect(10, 10, 20, 20, Qt::red);
    m_knob.setCombinedImage(strip);
    m_knob.setTransparent(true);
    m_knob.setFocusColor(Qt::blue);
    bind();
    const QPoint centre(20, 20);

    m_knob.setFocus();
    EXPECT_EQ(colourAt(m_knob, centre), QColor(Qt::blue));
    // The black border is cut out of the knob's shape, so the panel shows through.
    EXPECT_EQ(colourAt(m_knob, {2, 2}), kPanelColour);
    m_memory->setEditState(kAddress, TestMemory::EditState{.enabled = false});
    m_memory->change(kAddress, 0);
    EXPECT_EQ(colourAt(m_knob, centre), QColor(142, 142, 142));
    m_knob.setdisabledImageIndex(28);
    m_knob.updateErasePixmap();
    EXPECT_EQ(rowShown(m_knob), 28);
}

TEST_F(Knob, APictureWithAlphaKeepsEveryPixelThatShows)
{
    QPixmap picture(kFrame);
    picture.fill(Qt::transparent);
    QPainter(&picture).fillRect(10, 10, 20, 20, Qt::black);
    m_knob.setnSubImages(1);
    m_knob.setCombinedImage(picture);
    m_knob.setTransparent(true);
    // With an alpha channel the transparency decides the outline, and the black square stays,
    // although black is cut out of a picture without alpha.
    EXPECT_EQ(m_knob.mask(), QRegion(10, 10, 20, 20));
}

TEST_F(Knob, SharedFacesAreNeverAnotherKnobsOrAFocusedOne)
{
    struct Server : QWidget, TCacheServer {
        using QWidget::QWidget;
    };
    auto& server = add<Server>({0, 100, 200, 50});
    server.setWindowTitle("strip");
    auto& twin = add<CDial>();
    auto& other = add<CDial>();
    // The twin shares the knob's picture, while the other knob has a picture of the same size with
    // other colours. A cache that went by size alone would mix them up.
    twin.setCombinedImage(*m_knob.combinedImage());
    twin.setnSubImages(29);
    other.setCombinedImage(colourStrip(kFrame, 29, 2).copy(40, 0, 40, 29 * 40));
    other.setnSubImages(29);
    for (int x = 0; CDial * knob : {&m_knob, &twin, &other}) {
        knob->setParent(&server);
        // setParent() puts a widget at (0, 0), so move() has to follow it. The knobs land at 50,
        // 100 and 150.
        knob->move(x += 50, 0);
    }
    m_knob.setFocusColor(Qt::blue);
    bind();

    m_knob.setFocus();
    m_memory->change(kAddress, 64);
    // The focus colour matches no row, hence -1; the twin must still get the plain face.
    EXPECT_EQ(rowShown(m_knob), -1);
    EXPECT_EQ(rowShown(twin), 14);
    EXPECT_EQ(colourAt(other, kTop), frameColour(14, 1));
}

// A quarter turn is a third of the range: 127 / 3 = 42.3, so 64 becomes 106 or 22. A jump almost
// straight across is ignored. After the stop at 127, turning back from the bottom to the right
// gives 127 - 42.3, rounded to 85, while going further on and returning to the bottom writes
// nothing.
TEST_F(Knob, TurnsAsFarAsThePointerWhileThatLeads)
{
    bind();
    const struct {
        const char* name;
        std::vector<QPoint> path;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> writes;
    } cases[] = {
        {"a press alone", {kRight}, {}, {}},
        {"a quarter turn", {kTop, kRight}, {}, {106}},
        {"and back", {kTop, kRight, kTop, kLeft}, {}, {106, 64, 22}},
        {"with Shift", {kTop, kRight}, Qt::ShiftModifier, {}},
        {"a jump", {kTop, {22, 35}}, {}, {}},
        {"past the end and not yet back", {kTop, kRight, kBottom, kLeft, kBottom}, {}, {106, 127}},
        {"past the end and back", {kTop, kRight, kBottom, kRight}, {}, {106, 127, 85}},
    };
    for (const auto& [name, path, modifiers, writes] : cases) {
        m_memory->change(kAddress, 64);
        drag(m_knob, path, modifiers);
        EXPECT_EQ(takeWrites(), writes) << name;
    }
}

TEST_F(Knob, InVerticalModeRightAndUpAdd)
{
    CDial::setVerticalMode(true);
    bind();
    // The first pixel only starts the drag. From there 10 to the right and 5 up add 15.
    drag(m_knob, {{20, 20}, {21, 20}, {31, 15}});
    EXPECT_THAT(takeWrites(), ElementsAre(15));

    m_memory->setRange(kAddress, 0, 1023);
    m_memory->change(kAddress, 0);
    drag(m_knob, {{20, 20}, {20, 21}, {20, 5}});
    // 16 pixels are worth an eighth of a large range: 1023 / 8 gives 127.
    EXPECT_THAT(takeWrites(), ElementsAre(127));

    m_memory->setRange(kAddress, -2'000'000'000, 2'000'000'000);
    m_memory->change(kAddress, 0);
    drag(m_knob, {{20, 20}, {20, 21}, {20, 5}});
    // The width of this range, 4,000,000,000, does not fit in a 32-bit int, yet an eighth of it
    // must come out exactly.
    EXPECT_THAT(takeWrites(), ElementsAre(500'000'000));
}

TEST_F(Knob, KeysStepByLinesPagesOrTenthsOfASecond)
{
    m_memory->setRange(kAddress, 0, 10'000'000);
    bind();
    for (const Qt::Key key :
         {Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_Down})
        QTest::keyClick(&m_knob, key);
    EXPECT_THAT(takeWrites(), ElementsAre(10, 11, 12, 11, 1, 0));

    m_knob.setTableId(CDial::kSampleTimeTable);
    // A step goes to the next multiple of 4800 after rounding: 7000 rounds to 1 * 4800 and moves
    // to 9600, while 7200 rounds up to 2 * 4800 and moves to 14400.
    for (const int samples : {7000, 7200, 4'800'000}) {
        m_memory->change(kAddress, samples);
        QTest::keyClick(&m_knob, Qt::Key_Up);
    }
    EXPECT_THAT(takeWrites(), ElementsAre(9600, 14400, 4'804'800));
}

TEST_F(Knob, WithoutARangeOrAPictureNothingHappens)
{
    // With equal ends the range has no width to divide by, and there are no rows to choose from.
    m_memory->define(kAddress, {.value = 5, .minimum = 5, .maximum = 5});
    m_knob.setCombinedImage({});
    m_knob.setnSubImages(0);
    bind();
    drag(m_knob, {kTop, kRight});
    turnWheel(m_knob, kNotch);
    EXPECT_EQ(colourAt(m_knob, kTop), kPanelColour);
    EXPECT_THAT(takeWrites(), IsEmpty());
}

TEST_F(Knob, TheTipTellsTheTextWhileThePointerIsOverIt)
{
    m_memory->define(kAddress, {.value = 1, .minimum = -1, .maximum = 1});
    m_memory->setStringList(0, {"left", "centre", "right"});
    m_knob.setNumberToolTip(true);
    bind();
    const auto* tip = m_panel->findChild<QLabel*>();
    ASSERT_TRUE(tip);
    EXPECT_TRUE(tip->isHidden());

    QCursor::setPos(m_knob.mapToGlobal(kTop));
    ASSERT_TRUE(waitUntil([&] { return tip->isVisible(); }));
    // The tip covers the knob's lower left corner. Moving onto it must not count as leaving the
    // knob, or the tip would hide under the pointer.
    moveTo(m_knob, {1, 39});
    EXPECT_TRUE(tip->isVisible()) << "the pointer is over both";
    // The texts count from the minimum: 1 - (-1) = 2 is the third one.
    EXPECT_EQ(tip->text(), "right");
    EXPECT_EQ(colourAt(m_knob, {0, 39}), QColor(255, 255, 60));

    m_knob.changeAltAddressMode(true);
    m_memory->change(kAddress, 1);
    EXPECT_EQ(tip->text(), "ON");
    m_memory->change(kAddress, -1);
    EXPECT_EQ(tip->text(), "OFF");

    QCursor::setPos(m_knob.mapToGlobal(QPoint(100, 100)));
    EXPECT_TRUE(waitUntil([&] { return tip->isHidden(); }));
}

TEST_F(Knob, SignalsThatWereBlockedOrForcedElsewhereComeLater)
{
    bind();
    const QSignalSpy values(&m_knob, &CDial::memoryAPIValueChange);
    m_knob.blockSignals(true);
    m_knob.setValue(7);
    // Events run while the signal is blocked, so it must survive that attempt and come once after
    // unblocking.
    deliverEvents();
    m_knob.blockSignals(false);
    deliverEvents();
    EXPECT_THAT(takeWrites(), ElementsAre(7));
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values.first().first(), 7);

    // The value is still 7, so the second signal comes from the forced refresh and not from a
    // change. It arrives when this thread runs its events.
    std::thread([this] { m_knob.process(nullptr, ProcessOperation::MemoryChanged, kLayerRefresh); }).join();
    deliverEvents();
    EXPECT_EQ(values.size(), 2);
}

} // namespace
} // namespace test
