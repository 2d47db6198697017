#include "console/remote/window_trees.h"

#include <gmock/gmock.h>

namespace {

TEST(WindowTreeLookUp, ARouteGivesItsWindowItsCountAndItsShiftPage)
{
    const auto window = [](int index) { return windowTreeStruct{{}, index}; };
    const windowTreeStruct inner{{window(7), window(8), window(9)}};

    ConsoleTemplate layout;
    layout.trees.resize(2);
    layout.trees[0].children = {window(2), {{window(5), inner}, kNone, 1}};
    layout.trees[1].window = 4;
    const WindowTrees trees(layout);

    const struct {
        std::vector<std::int8_t> entries;
        int window;
        int count;
        int value;
    } cases[] = {
        {{0}, -1, 2, -1},      {{0, 0}, 2, -1, -1},    {{0, 0, 3}, 2, -1, -1},   {{0, 1}, -1, 2, 1},
        {{0, 1, 0}, 5, -1, 5}, {{0, 1, 1}, -1, 3, -1}, {{0, 1, 1, 2}, 9, -1, 9}, {{0, 2}, -1, -1, -1},
        {{0, -2}, -1, -1, -1}, {{1}, 4, 0, -1},        {{2}, -1, -1, -1},        {{}, -1, -1, -1},
    };
    for (const auto& [entries, expectedWindow, count, value] : cases) {
        SCOPED_TRACE(testing::PrintToString(entries));
        const Route route = Route::of(entries);
        EXPECT_EQ(trees.routeWindow(route), expectedWindow);
        EXPECT_EQ(trees.routeChildCount(route), count);
        EXPECT_EQ(trees.routeEntryValue(route), value);
    }
    EXPECT_EQ(trees.routeWindow(Route()), kNone) << "without an end mark";
}

} // namespace
