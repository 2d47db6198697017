/*
 * Checks the picture helpers and the cache without a widget: which frames a strip gives, how the
 * disabled and focused looks treat pixels, and who gets which shared entry.
 */
#include "tests/widgets/widget_fixture.h"
#include "widgets/cache_server.h"
#include "widgets/frame_strip.h"

namespace test {
namespace {

TEST(FrameStrip, GivesOnlyTheFramesOfItsGrid)
{
    widgets::FrameStrip strip{colourStrip({8, 6}, 3, 2), 3, 2};
    EXPECT_EQ(strip.frameSize(), QSize(8, 6));
    EXPECT_EQ(strip.frame(2, 1).toImage().pixelColor(0, 0), frameColour(2, 1));
    // The points are column and row, so each lies one step outside a grid of 2 columns and 3 rows.
    for (const QPoint& cell : {QPoint(-1, 0), QPoint(2, 0), QPoint(0, -1), QPoint(0, 3)})
        EXPECT_TRUE(strip.frame(cell.y(), cell.x()).isNull());

    strip.rows = 0;
    EXPECT_TRUE(strip.isEmpty());
    EXPECT_TRUE(widgets::disabledLook(strip.frame(0)).isNull());
}

TEST(FrameStrip, TheLooksKeepTheShapeOfTheFrame)
{
    // A new QImage is not initialized, so both pixels are set; the format needs alpha for the
    // transparent one.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, Qt::transparent);
    image.setPixelColor(1, 0, Qt::red);
    const QPixmap frame = QPixmap::fromImage(image);

    const QImage grey = widgets::disabledLook(frame).toImage();
    const QImage focused = widgets::focusLook(frame, Qt::blue).toImage();
    EXPECT_EQ(grey.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(grey.pixelColor(1, 0), QColor(142, 142, 142));
    EXPECT_EQ(focused.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(focused.pixelColor(1, 0), QColor(Qt::blue));
}

TEST(CacheServer, TheFirstEntryOfAKeyServesAll)
{
    TCacheServer server;
    const auto first = std::make_shared<TCachedData>();
    first->key = "mute";

    EXPECT_EQ(server.shareData(first->key, first), first);
    EXPECT_EQ(server.shareData("mute", std::make_shared<TCachedData>()), first);
    EXPECT_NE(server.shareData("solo", std::make_shared<TCachedData>()), first);
    EXPECT_EQ(server.shareData("mute", nullptr), nullptr);
    // Only the two calls that shared under "mute" count; the one with null data does not. The key
    // was passed from the entry itself, whose own key ends up null, and the later lookup still
    // finds it.
    EXPECT_EQ(first->shareCount, 2);
    EXPECT_TRUE(first->key.isNull());
}

} // namespace
} // namespace test
