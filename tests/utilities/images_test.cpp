/*
 * Checks the image effects, the drawing of single frames from a strip, the lookup of pixmaps by
 * name and a painter that takes its colours from the widget. Most tests paint small pixmaps in
 * plain colours and compare exact pixels or whole images.
 */
#include "tests/support/temporary_folder.h"
#include "utilities/images.h"
#include "utilities/v_painter.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace NS_Utilities;

namespace {

QPixmap filled(const QColor& colour, const QSize& size = {8, 8})
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

TEST(Images, EachLookMapsColoursToOpaqueOnes)
{
    // The highlight is green with a saturation of 100. Red and blue keep their full saturation and
    // turn pure green, while white takes on the 100: 255 - 100 = 155, which is 9B. The last source
    // is fully transparent and still comes out opaque.
    const struct {
        QRgb source, grey, tinted, faded;
    } cases[] = {
        {0xFFFF0000, 0xFF8E8E8E, 0xFF00FF00, 0xFFFFD8D8},
        {0xFF0000FF, 0xFF323232, 0xFF00FF00, 0xFFD8D8FF},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFF9BFF9B, 0xFFFFFFFF},
        {0x00000000, 0xFF323232, 0xFF000000, 0xFFA5A5A5},
    };
    for (const auto& [source, grey, tinted, faded] : cases) {
        const QPixmap pixmap = filled(QColor::fromRgba(source));
        EXPECT_EQ(applyGreyTransformation(pixmap).pixel(7, 7), grey) << std::hex << source;
        EXPECT_EQ(applyFocusHilite(QColor::fromHsv(120, 100, 30), pixmap).pixel(7, 7), tinted)
            << std::hex << source;
        EXPECT_EQ(applyFade(pixmap).pixel(7, 7), faded) << std::hex << source;
    }
}

TEST(Images, ABlackHighlightIsADoubleFrame)
{
    const QImage image = applyFocusHilite(Qt::black, filled(Qt::white));
    QList<int> row;
    for (int x = 0; x < image.width(); ++x)
        row.append(qRed(image.pixel(x, 3)));
    // Row 3 lies away from the top and bottom sides, so its dark pixels belong to the vertical
    // ones. The white between them shows that a black highlight does not tint the picture.
    EXPECT_EQ(row, QList({0, 60, 255, 255, 255, 255, 60, 255}));
    EXPECT_TRUE(applyFocusHilite(Qt::black, {}).isNull());
}

TEST(Images, OneFrameOfAStripIsDrawnOrNothing)
{
    QPixmap strip = filled(Qt::red, {4, 4});
    // The temporary painter ends with the statement, which leaves the strip free to be read. Only
    // the frame in column 1, row 1 is blue.
    QPainter(&strip).fillRect(2, 2, 2, 2, Qt::blue);
    const auto draw = [&](const QPoint& cell, const QSize& grid, const QPoint* destination) {
        QPixmap target = filled(Qt::white);
        QPainter painter(&target);
        drawPartialPixmap(painter, cell, strip, grid, destination);
        // The painter must let go of the pixmap before its content is taken.
        painter.end();
        return target.toImage();
    };
    const auto blueAt = [](const QPoint& corner) {
        QPixmap target = filled(Qt::white);
        QPainter(&target).fillRect(QRect(corner, QSize(2, 2)), Qt::blue);
        return target.toImage();
    };

    const QPoint destination(3, 1);
    EXPECT_EQ(draw({1, 1}, {2, 2}, &destination), blueAt(destination));
    EXPECT_EQ(draw({1, 1}, {2, 2}, nullptr), blueAt({0, 0}));
    // In turn: a row past the end, a negative row, a grid without columns, which must not be
    // divided by, and five columns in four pixels, which leaves no whole pixel for a frame.
    const std::pair<QPoint, QSize> nothing[] = {
        {{0, 2}, {2, 2}}, {{0, -1}, {2, 2}}, {{0, 0}, {0, 2}}, {{0, 0}, {5, 1}}};
    for (const auto& [cell, grid] : nothing)
        EXPECT_EQ(draw(cell, grid, nullptr), filled(Qt::white).toImage());
}

TEST(Images, ANameIsSoughtInTheCollectionsAndThenOnDisk)
{
    const test::TemporaryFolder folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.file(".")) && QDir().mkdir("images"));
    // Both files are 8 by 8 pixels, while the built-in dot.xpm is 1 by 1, so the size tells which
    // source was used.
    ASSERT_TRUE(filled(Qt::red).save("images/dot.xpm") && filled(Qt::red).save("images/disk.png"));

    EXPECT_EQ(loadPixmap("dot.xpm").size(), QSize(1, 1));
    EXPECT_EQ(loadPixmap("disk.png").size(), QSize(8, 8));
    EXPECT_TRUE(loadPixmap("unknown.png").isNull());
    // The current folder belongs to the whole process, and this one is removed at the end of the
    // test.
    QDir::setCurrent(before);
}

TEST(VPainter, PaintsOnTheWidgetInItsColours)
{
    struct Dot : QWidget {
        // No pen is set, so the red has to come from the widget's palette.
        void paintEvent(QPaintEvent*) override { VPainter(this).drawPoint(2, 2); }
    } widget;
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Window, Qt::blue);
    widget.setPalette(palette);

    const QImage image = widget.grab().toImage();
    EXPECT_EQ(image.pixel(2, 2), 0xFFFF0000);
    EXPECT_EQ(image.pixel(3, 3), 0xFF0000FF);
}

} // namespace
