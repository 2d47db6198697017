#include "platform/user_folders.h"
#include "standins/host/window_place.h"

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
    const std::filesystem::path file = platform::dataFolder() / "marlo-host" / "window";
    std::filesystem::remove(file);
    EXPECT_FALSE(standin::keptWindowPlace());
    const WindowPlace left{area(40, 60, 1200, 850), kFrame, true};
    standin::keepWindowPlace(left);
    EXPECT_EQ(standin::keptWindowPlace(), left);

    // Without a display the window has no size, and the place of the run before stays.
    standin::keepWindowPlace({});
    EXPECT_EQ(standin::keptWindowPlace(), left);

    for (const char* damaged : {"", "40 60 1200", "40 60 0 850 2 2 20 4 0", "40 60 1200 850 2 -2 20 4 0",
                                "40 60 1200 850 2 2 20 4 7", "40 sixty 1200 850 2 2 20 4 0"}) {
        std::ofstream(file) << damaged;
        EXPECT_FALSE(standin::keptWindowPlace()) << damaged;
    }
}

} // namespace
