/*
 * Opens the multi and voice maps from whole, altered and missing definitions, and checks what a
 * load accepts and what state it leaves. Most tests change one piece of multi.tpm through
 * definition() and hand the result to openMulti(). The outcome is then read from the images, the
 * lookups or the messages caught by `port`.
 */
#include "tests/console/description/small_maps_fixture.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using MapLoading = SmallMaps;

TEST_F(MapLoading, BothLineEndsGiveTheSameMap)
{
    const auto withLineFeeds = images();
    EXPECT_EQ(multi.paramInfo(0, volumeOf(15))->name, "Volume");
    ASSERT_TRUE(openMulti(multi, definition("multi.tpm").replace("\n", "\r\n")));
    EXPECT_EQ(images(), withLineFeeds);
    EXPECT_EQ(multi.paramInfo(0, volumeOf(15))->name, "Volume");

    // The voice map is opened from a second folder into a second object, so its bytes can be
    // compared with those of the map that is still open.
    const test::TemporaryFolder other;
    other.write(kVoicePath, definition("voice.tpm").replace("\n", "\r\n").toStdString());
    CPrmCtrl otherVoices;
    ASSERT_TRUE(otherVoices.open(CPrmCtrl::Kind::Voice, other.file("")));
    EXPECT_THAT(*otherVoices.voiceBytes(0, 3), ElementsAreArray(*voices.voiceBytes(0, 3)));
}

TEST_F(MapLoading, OpeningAgainStartsAfreshButKeepsThePortAndTheLink)
{
    const auto defaults = images();
    write(volumeOf(1), {1});
    multi.setSolo(2, true, false);
    multi.setMute(3, true, false);
    // Drops the message of the write above, so that the last check sees nothing but what is sent
    // after reopening.
    port.take();

    ASSERT_TRUE(multi.open(CPrmCtrl::Kind::Multi, folder.file("")));
    EXPECT_EQ(images(), defaults);
    // Counts of 1 show that the second load replaced the lists and did not append to them.
    EXPECT_EQ(multi.displayStyleCount(), 1);
    EXPECT_EQ(multi.categoryCount(), 1);
    EXPECT_FALSE(multi.isSoloed(2) || multi.isMuted(3));
    // The voice map gets this text from the multi map, so the link between the two has to survive
    // the reopening.
    EXPECT_EQ(voices.styleText(0, 1), "Gate");
    write(volumeOf(3), {9});
    EXPECT_THAT(port.takeHex(), ElementsAre(change(volumeOf(3), {9})));
}

TEST_F(MapLoading, TheStoredImageGetsOnlyTheFirstByteOfEachDefault)
{
    const BLK& reverb = *multi.blockTable().block(1);
    // The four bytes are a one-byte type, a two-byte time of 01 10 and a one-byte depth. In the
    // stored image the time keeps its 01 and has 00 in place of the 10.
    EXPECT_THAT(reverb.defaultImage, ElementsAre(0x00, 0x01, 0x10, 0x40));
    EXPECT_THAT(reverb.storedImage, ElementsAre(0x00, 0x01, 0x00, 0x40));
}

TEST_F(MapLoading, ADamagedFileIsRefused)
{
    const std::pair<const char*, const char*> damages[] = {
        {"MemSize=128\n", ""},
        {"MemSize=128", "MemSize=127"},
        {"MemSize=128", "MemSize=-1"},
        {"MemSize=128", "MemSize=2000000000"},
        {"BlkPrmSize=8", "BlkPrmSize=-1"},
        {"37000E,0,3,1", "37000E,1,3,1"},
        {"37000E,0,3,1", "37000E,0,-3,1"},
        {"37000E,0,3,1", "3700,0,3,1"},
        {"37000E,0,3,1,00", "37000E,0,3,1,ZZ"},
        {"000000,000F00,8", "000000,FFFFFF,0"},
        {"midi=0", "midi=9"},
        {"edit_mode=1\n", ""},
        {"mute_mode=1\nmidi_format=0", "mute_mode=1\nmidi_format=9"},
        {"0,370010,00FF00", "9,370010,00FF00"},
        {"[Gate]", "[Gone]"},
        {"device_num_pos=2", "device_num_pos=4"},
        {"byte_count_pos=4", "byte_count_pos=5"},
        {"0=0,0,1,2", "0=0,0,1,8"},
    };
    // Each round damages a fresh copy of the text, so the damages do not add up. A refused load
    // must leave an empty map, not a half-read one.
    for (const auto& [sound, damaged] : damages) {
        EXPECT_FALSE(openMulti(multi, definition("multi.tpm").replace(sound, damaged))) << sound << damaged;
        EXPECT_EQ(multi.categoryCount(), 0);
    }

    const test::TemporaryFolder empty;
    // Without a definition file the map that was open is gone too, and a write no longer finds its
    // address.
    EXPECT_FALSE(multi.open(CPrmCtrl::Kind::Multi, empty.file("")));
    EXPECT_FALSE(write(volumeOf(0), {1}));
}

TEST_F(MapLoading, AShortFileCannotMultiplyItself)
{
    // 1500 entries that each name a list of 1500 make 2,250,000 entries out of a text of a few
    // thousand lines.
    constexpr int kCount = 1500;
    const auto list = [](const QByteArray& name, const QByteArray& item) {
        QByteArray text = '[' + name + "]\nsize=" + QByteArray::number(kCount) + '\n';
        for (int key = 0; key < kCount; ++key)
            text += QByteArray::number(key) + '=' + item + '\n';
        return text;
    };
    // Of two sections with one name the first counts.
    const QByteArray sound = definition("multi.tpm");
    EXPECT_FALSE(openMulti(multi, list("Init adrs", "Many") + list("Many", "0,370010,00FF00") + sound));
    // "Hollow" has no entries at all; the size it claims is enough for a refusal.
    EXPECT_FALSE(openMulti(multi, list("AssignRule", "Hollow") + "[Hollow]\nsize=1500\n" + sound));
    // The same 1500 references are accepted when they name a short list, so it is the product that
    // counts and not the length of the outer list.
    EXPECT_TRUE(openMulti(multi, list("Init adrs", "BankTargets") + sound));
}

TEST_F(MapLoading, AnAbsentSilenceKeyMovesTheLaterAddressesUp)
{
    // The addresses are numbered in the order they are found, not by key. With key 2 gone, the
    // address of part 3 moves into its place, and muting part 2 silences part 3.
    ASSERT_TRUE(openMulti(multi, definition("multi.tpm").replace("2=37020E\n", "")));
    multi.setMute(2, true, true);
    EXPECT_THAT(port.takeHex(), ElementsAre(change(volumeOf(3), {0})));
}
