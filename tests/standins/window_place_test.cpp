#include "standins/host/window_place.h"
#include "tests/support/build_folders.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using platform::FrameMargins;
using platform::WindowPlace;

constexpr FrameMargins kFrame{.left = 2, .right = 2, .top = 20, .bottom = 4};

/// Left, top, width and height.
RECT area(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    return {left, top, left + width, top + height};
}

TEST(WindowPlace, IsMovedAndShrunkUntilTheWindowAndItsFrameFitTheScreen)
{
    const RECT screen = area(0, 0, 1400, 1000);
    const RECT belowAPanel = area(0, 30, 1400, 970);
    const struct {
        RECT inside;
        RECT free;
        RECT fitted;
    } cases[] = {
        {area(100, 100, 1200, 800), screen, area(100, 100, 1200, 800)},
        {area(900, 700, 1300, 800), screen, area(98, 196, 1300, 800)},
        {area(-400, -50, 600, 400), screen, area(2, 20, 600, 400)},
        {area(300, 200, 1900, 1300), screen, area(2, 20, 1396, 976)},
        {area(0, 0, 1300, 800), belowAPanel, area(2, 50, 1300, 800)},
        {area(5000, 5000, 1396, 946), belowAPanel, area(2, 50, 1396, 946)},
    };
    for (const auto& [inside, free, fitted] : cases) {
        const WindowPlace place = standin::fitted({inside, kFrame, true}, free);
        EXPECT_EQ(place.inside, fitted) << inside.left << ',' << inside.top;
        EXPECT_EQ(place.frame, kFrame);
        EXPECT_TRUE(place.maximized);
    }
}

TEST(WindowPlace, IsKeptForTheNextStartAndADamagedRecordIsIgnored)
{
    const std::filesystem::path file = test::keptWindowFile();
    std::filesystem::remove(file);
    EXPECT_FALSE(standin::keptWindowPlace(1));
    const WindowPlace left{area(40, 60, 1200, 850), kFrame, true};
    standin::keepWindowPlace(left, 1);
    EXPECT_EQ(standin::keptWindowPlace(1), left);

    // Without a display the window has no size, and the place of the run before stays; so it does where the
    // frame reported is one that would be refused when read.
    standin::keepWindowPlace({}, 1);
    standin::keepWindowPlace({left.inside, {.left = 2, .right = 2, .top = 20, .bottom = 257}}, 1);
    EXPECT_EQ(standin::keptWindowPlace(1), left);

    // No window manager draws a frame wider than 256 pixels on a side.
    for (const char* damaged :
         {"", "40 60 1200", "40 60 0 850 2 2 20 4 0", "40 60 1200 850 2 -2 20 4 0",
          "40 60 1200 850 2 2 20 4 7", "40 sixty 1200 850 2 2 20 4 0", "40 60 1200 850 1 1 20 5000 0",
          "dip 40 60 1200 850 257 2 20 4 0", "dip 40 60 0.2 850 2 2 20 4 0",
          "dip 2147483000 60 1200 850 2 2 20 4 0", "dip"}) {
        std::ofstream(file) << damaged;
        EXPECT_FALSE(standin::keptWindowPlace(1)) << damaged;
    }
    std::ofstream(file) << "40 60 1200 850 256 256 256 256 0";
    EXPECT_TRUE(standin::keptWindowPlace(1));
}

// So that the window holds as much of the editor; the place and the frame are the screen's.
TEST(WindowPlace, KeepsItsSizeInTheEditorsPixelsAcrossAChangeOfScale)
{
    const struct {
        double keptAt;
        SIZE kept;
        double readAt;
        SIZE read;
    } cases[] = {
        {1, {1300, 900}, 2, {2600, 1800}},
        {2, {2600, 1800}, 1, {1300, 900}},
        {1.5, {1301, 901}, 1.5, {1301, 901}},
        {1.25, {1001, 700}, 1, {801, 560}},
    };
    for (const auto& [keptAt, kept, readAt, read] : cases) {
        standin::keepWindowPlace({area(40, 60, kept.width, kept.height), kFrame, false}, keptAt);
        EXPECT_EQ(standin::keptWindowPlace(readAt),
                  (WindowPlace{area(40, 60, read.width, read.height), kFrame}))
            << keptAt << " to " << readAt;
    }
}

// An earlier host kept the screen's pixels, at a scale that it did not note: most likely the present one.
TEST(WindowPlace, AnEarlierRecordKeepsTheScreensPixelsAtAnyScale)
{
    std::ofstream(test::keptWindowFile()) << "40 60 1200 850 2 2 20 4 1\n";
    for (const double scale : {1.0, 2.0})
        EXPECT_EQ(standin::keptWindowPlace(scale), (WindowPlace{area(40, 60, 1200, 850), kFrame, true}));
}

} // namespace
