/*
 * Walks through the window trees with select, page and jump keys, and checks the headings and the
 * windows that the editor is asked to open. A request holds the tree's number, the group and the
 * number that was left: parts count from 1, the master is 17 and the view is 0. The last field is
 * -1 if the tree stays the same or Shift was held. The fixture uses the full template, the
 * OddRoutes tests a small one with unusual entries.
 */
#include "tests/console/remote/console_rig.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Request = ConsoleRig::WindowRequest;

namespace {

class Navigation : public testing::Test, protected ConsoleRig {
protected:
    /// The name mode heads a common window with its label.
    void SetUp() override { console.tap(ConsoleKey::DisplayMode); }
    std::string title() const { return heading(0, 8); }
};

TEST_F(Navigation, ASelectKeyKeepsThePageAndAsksForThePartsWindow)
{
    tap({2, ConsoleKey::PageForward, ConsoleKey::PageForward, ConsoleKey::PageForward});
    EXPECT_EQ(requests.back(), (Request{3, 2, -1}));

    console.tap(4);
    EXPECT_EQ(requests.back(), (Request{5, 2, 3}));
    EXPECT_EQ(title(), "Part 5: Pitch");
    EXPECT_TRUE(lit(4) && !lit(2));

    console.tap(2);
    tapHolding(ConsoleKey::Shift, 4);
    EXPECT_EQ(requests.back(), (Request{5, 2, -1}));

    console.tap(ConsoleKey::MasterSelect);
    EXPECT_EQ(requests.back(), (Request{17, 0, 5}));
    // Key 7 in the second bank is part 8 + 7 + 1 = 16. It opens at group 2, which the parts had
    // before the detour to the master.
    tap({ConsoleKey::BankRight, 7});
    EXPECT_EQ(requests.back(), (Request{16, 2, 17}));
}

TEST_F(Navigation, ThePageWalkGoesRoundTheTree)
{
    console.tap(ConsoleKey::PageBack);
    EXPECT_EQ(title(), "Part 1: Receive Switches 3/3");
    tapHolding(ConsoleKey::QuickWalk, ConsoleKey::PageBack);
    EXPECT_EQ(title(), "Part 1: Receive Switches 2/3");
    // From page 2 of 3 the quick walk skips page 3 and enters the next group, which is the first
    // one again beyond the end of the tree.
    tapHolding(ConsoleKey::QuickWalk, ConsoleKey::PageForward);
    EXPECT_EQ(title(), "Part 1: General 1/2");
}

TEST_F(Navigation, JumpsObeyTheirLampAndTheirHeldKeyAndARefreshUndoesThem)
{
    constexpr int kSendsKey = 28;
    constexpr int kEffectsKey = 32;
    // The first tap undoes the name mode of SetUp(). The effects key then has two targets: it
    // opens the view while that lamp is dark and the master's second group while it is lit.
    tap({ConsoleKey::DisplayMode, kEffectsKey});
    EXPECT_EQ(heading(0), "Rev  1");
    EXPECT_TRUE(lit(ConsoleKey::View) && lit(kSendsKey));

    tapHolding(ConsoleKey::QuickWalk, kSendsKey);
    EXPECT_EQ(heading(0), "Cho  1");

    console.tap(kEffectsKey);
    EXPECT_EQ(requests.back(), (Request{17, 1, 0}));
    EXPECT_FALSE(lit(ConsoleKey::View) || lit(kSendsKey));

    console.tap(kSendsKey);
    object().updateRemote();
    EXPECT_FALSE(lit(ConsoleKey::View) || lit(kSendsKey));
    // The 1 at the end of the request shows that the refresh had returned to the first part.
    console.tap(1);
    EXPECT_EQ(requests.back(), (Request{2, 0, 1}));
}

TEST(OddRoutes, AShorterJumpIsTakenWholeAndItsPagesWrapWithinTheTree)
{
    constexpr int kShortJump = 31;
    // The Levels window sends 90 54 7F on entry and 90 54 00 on leaving. Key codes start at 0x18,
    // so the lamp is 0x54 - 0x18 = 60.
    constexpr int kLitByLevels = 60;
    ConsoleRig rig(smallTemplate());
    rig.console.tap(kShortJump);
    EXPECT_THAT(rig.requests, IsEmpty());

    rig.tapHolding(ConsoleKey::Shift, kShortJump);
    rig.console.tap(ConsoleKey::PageForward);
    EXPECT_EQ(rig.heading(0, 2), "Part level");
    EXPECT_TRUE(rig.lit(kLitByLevels));
    rig.console.tap(ConsoleKey::PageBack);
    EXPECT_FALSE(rig.lit(kLitByLevels));
    EXPECT_THAT(rig.requests, ElementsAre(Request{0, 1, -1}, Request{0, 0, -1}, Request{0, 1, -1}));
}

TEST(OddRoutes, AJumpToNoTreeIsLeftAgainByASelectKey)
{
    constexpr int kJumpToNowhere = 32;
    ConsoleRig rig(smallTemplate());
    rig.tap({kJumpToNowhere, kJumpToNowhere, ConsoleKey::PageBack, ConsoleKey::PageForward});
    rig.console.turnEncoder(0, 1);
    rig.set(reverbSendOf(0), 1);
    // The one message comes from the editor's change; the encoder has no window to act on and adds
    // none.
    EXPECT_EQ(rig.port.take().size(), 1U);

    rig.tap({1, 1});
    EXPECT_EQ(rig.requests.back(), (Request{2, 0, 1}));
}

TEST(OddRoutes, ATreeOfAFormatThatIsNotListedKeepsGroupAndPage)
{
    ConsoleRig rig(replaced(smallTemplate(), "1=2,Groups,1,0,-1,-1", "1=2,Groups,3,0,-1,-1"));
    rig.tap({ConsoleKey::PageForward, 1});
    EXPECT_EQ(rig.requests.back(), (Request{2, 1, 1}));
    EXPECT_EQ(rig.heading(0), "Level");

    rig.tap({ConsoleKey::PageForward});
    EXPECT_EQ(rig.heading(0, 2), "Part level");
    // The first part shows the details page again, not the levels page on which the second was
    // left.
    rig.tap({0});
    EXPECT_EQ(rig.requests.back(), (Request{1, 1, 2}));
    EXPECT_EQ(rig.heading(0), "Level");
}

TEST(OddRoutes, TheWalkDoesNotEnterAnEmptyGroupBackwards)
{
    ConsoleRig rig(replaced(smallTemplate(), "[Pair]\nSize=2", "[Pair]\nSize=0"));
    // The last group is empty, so the step back stays on the first page without a request, and the
    // step forward goes from there to group 1.
    rig.tap({ConsoleKey::PageBack, ConsoleKey::PageForward});
    EXPECT_THAT(rig.requests, ElementsAre(Request{1, 1, -1}));
}

} // namespace
