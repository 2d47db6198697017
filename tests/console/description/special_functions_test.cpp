/*
 * Checks how a write to one part changes the flags of parts. openWith opens the plain map with a
 * list of special functions and flags three parts; each test then makes one write and compares the
 * flags.
 */
#include "tests/console/description/plain_map_test.h"

namespace {

class SpecialFunctions : public PlainMapTest {
protected:
    /// Clearing the flag keeps the other bits.
    static constexpr int kFlagged = 0x43;
    // 0x43 without the bit 0x02.
    static constexpr int kCleared = 0x41;

    /// Parts 0, 3 and 5 are flagged, and only part 5 has another key.
    void openWith(const QString& functions)
    {
        const QString row =
            "repeat_cnt=16\nrepeat_address=000100,000000\nparam_size=1\n0=0,370000,0,370001\n";
        ASSERT_TRUE(open({}, "[param_special_func]\n" + functions + "[Exclusive]\nfunc_type=100\n" + row
                                 + "[Unknown]\nfunc_type=7\n" + row + "[Faulty]\n" + row));
        // Each block is flag, key and two zeros. Storing received blocks does not run the
        // functions: parts 0 and 5 stay flagged despite their keys 0 and 1.
        for (const int part : {0, 3, 5})
            m_map.storeReceivedBlock(0, {0x37, part, 0}, Bytes{kFlagged, part == 5, 0, 0});
    }

    std::array<int, 3> flags() const
    {
        return {value({0x37, 0, 0}), value({0x37, 3, 0}), value({0x37, 5, 0})};
    }
};

TEST_F(SpecialFunctions, SettingAFlagTakesItFromMembersWithAnotherKey)
{
    openWith("size=4\n1=Absent\n2=Faulty\n3=Exclusive\n");
    write({0x37, 0, 0}, kFlagged);
    EXPECT_EQ(flags(), (std::array{kFlagged, kFlagged, kCleared}));
    // The cleared flag is reported as changed, the written one is not.
    EXPECT_EQ(m_map.takeChanged(), Address(0x37, 5, 0));
    EXPECT_FALSE(m_map.takeChanged());
}

TEST_F(SpecialFunctions, AMemberWhoseKeyChangesGivesUpItsOwnFlag)
{
    openWith("size=1\n0=Exclusive\n");
    write({0x37, 3, 1}, 9);
    EXPECT_EQ(flags(), (std::array{kFlagged, kCleared, kFlagged}));
}

TEST_F(SpecialFunctions, TheFirstFunctionWithTheAddressDecides)
{
    openWith("size=2\n0=Unknown\n1=Exclusive\n");
    // Unknown holds the same addresses and comes first, so Exclusive has no effect.
    write({0x37, 0, 0}, kFlagged);
    EXPECT_EQ(flags(), (std::array{kFlagged, kFlagged, kFlagged}));
}

} // namespace
