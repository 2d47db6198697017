/*
 * Checks the switches of the multi map: solo, mute, mask bits and part bits, and the queue of
 * changed addresses. Solo and mute act through the volume messages sent to the instrument and
 * leave the stored volumes as they are. The tests therefore compare three things: the messages in
 * `port`, the images, and the pseudo addresses that takeAllChanged() collects.
 */
#include "console/description/pseudo_addresses.h"
#include "tests/console/description/small_maps_fixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

class MapSwitches : public SmallMaps {
protected:
    /// The volume of every part: `usual`, but for those listed.
    static std::vector<std::string> volumes(std::uint8_t usual,
                                            const std::map<int, std::uint8_t>& others = {})
    {
        std::vector<std::string> messages(16);
        for (int part = 0; part < 16; ++part)
            messages[part] = change(volumeOf(part), {others.contains(part) ? others.at(part) : usual});
        return messages;
    }
};

TEST_F(MapSwitches, ASoloSilencesTheOthersAndHoldsBackTheirVolumes)
{
    const auto before = images();
    multi.setSolo(3, true, true);
    // Every part gets a message: the soloed one its stored 0x50, the other fifteen a 0.
    EXPECT_EQ(port.takeHex(), volumes(0, {{3, 0x50}}));
    EXPECT_EQ(images(), before);
    EXPECT_THAT(takeAllChanged(), ElementsAre(pseudo::solo(3)));

    // Part 5 is silenced, so its new volume is stored but not sent; it goes out when the solo
    // ends.
    EXPECT_TRUE(write(volumeOf(5), {0x11}));
    EXPECT_THAT(port.take(), IsEmpty());
    multi.setSolo(3, false, true);
    EXPECT_EQ(port.takeHex(), volumes(0x50, {{5, 0x11}}));
}

TEST_F(MapSwitches, AMuteWaitsForTheLastSoloToEnd)
{
    // This solo is not sent but still counts as done. The next one therefore sends only the 0x50
    // of part 5, and the mute of part 7 sends nothing, as that part is silent already.
    multi.setSolo(2, true, false);
    multi.setSolo(5, true, true);
    multi.setMute(7, true, true);
    multi.setSolo(2, false, true);
    EXPECT_THAT(port.takeHex(), ElementsAre(change(volumeOf(5), {0x50}), change(volumeOf(2), {0})));
    multi.setSolo(5, false, true);
    EXPECT_EQ(port.takeHex(), volumes(0x50, {{7, 0}}));

    takeAllChanged();
    multi.clearSoloMute();
    // The second call finds nothing to clear; the sixteen messages below come from the first.
    multi.clearSoloMute();
    EXPECT_EQ(port.takeHex(), volumes(0x50));
    EXPECT_THAT(takeAllChanged(), IsEmpty());
}

TEST_F(MapSwitches, ANinthMaskBitSendsTheMaskUnchanged)
{
    for (int bit = 0; bit < 8; ++bit)
        multi.setMaskBit(bit, true);
    port.take();
    takeAllChanged();

    multi.setMaskBit(8, true);
    // The mask travels as 01 7F, which is 1 * 128 + 127 = 255: the eight bits set before, without
    // the ninth.
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 10 4B 36 00 60 00 00 01 7F F7"));
    EXPECT_THAT(takeAllChanged(), ElementsAre(pseudo::maskBit(8)));
    EXPECT_FALSE(multi.maskBit(8));

    // The limit is on how many bits are on, not on which: with bit 0 cleared, bit 8 can be set.
    multi.setMaskBit(0, false);
    multi.setMaskBit(8, true);
    EXPECT_TRUE(multi.maskBit(8));
}

TEST_F(MapSwitches, OnlyBitsThatExistAreSet)
{
    multi.setPartBit(4, 9, true);
    for (const int bit : {-1, 32, 300}) {
        multi.setMaskBit(bit, true);
        multi.setPartBit(4, bit, true);
    }
    // Cut to one byte, 260 would be part 4; the call must be refused and bit 1 of that part stay
    // clear.
    multi.setPartBit(256 + 4, 1, true);
    // Bit 9 is 8 + 1, so it shows as bit 1 of its byte, 0x02.
    EXPECT_THAT(port.takeHex(), ElementsAre(change({0x37, 4, 0x20}, {0x02})));
    EXPECT_THAT(takeAllChanged(), ElementsAre(pseudo::partBit(4, 9)));
    EXPECT_TRUE(multi.partBit(4, 9));
    EXPECT_FALSE(multi.partBit(4, 1));
}

TEST_F(MapSwitches, ChangedAddressesComeOutOnceAndInTurn)
{
    const Address first{0x37, 9, 1};
    const Address second{0x37, 5, 2};
    for (const Address& address : {second, first, second})
        multi.markChanged(address);
    // Three marks of two addresses make two wake-ups. Marked again before it was taken, `second`
    // comes out after `first`.
    EXPECT_EQ(wakeUps, 2);
    EXPECT_EQ(multi.takeChanged(), first);
    multi.markChanged(first);
    EXPECT_THAT(takeAllChanged(), ElementsAre(second, first));
}
