/*
 * Follows values through the multi map: writes and received blocks into the images, conversions
 * between numbers and bytes, the MIDI messages built from them, and links by which one parameter
 * redefines others. The three suite names share one fixture and only group the tests. A write
 * normally stores the value, sends a message and applies links, and WriteOptions can switch the
 * last two off. Expected bytes are written out in full, so a changed layout shows at once.
 */
#include "console/description/conversions.h"
#include "tests/console/description/small_maps_fixture.h"
#include "tests/support/qt_warnings.h"

using test::hexText;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;
using testing::StartsWith;
using MapValues = SmallMaps;
using MapMessages = SmallMaps;
using MapLinks = SmallMaps;

namespace {

constexpr Address kReverbType{0x36, 0x01, 0x00};
// The time fills two bytes, at 01 and 02, which puts the depth at 03.
constexpr Address kReverbTime{0x36, 0x01, 0x01};
constexpr Address kReverbDepth{0x36, 0x01, 0x03};
// Position of the part block in images() and in the block table; it holds 16 instances of
// kPartLength bytes.
constexpr int kPartBlock = 2;
constexpr int kPartLength = 8;

} // namespace

TEST_F(MapValues, AWriteChangesOneInstanceAndSendsOneMessage)
{
    auto expected = images();
    // Part 3 begins at byte 24 and its volume is at offset 3, so byte 27 changes. The offset in
    // the image differs from the last address byte, which is 0x0E.
    expected[kPartBlock][3 * kPartLength + 3] = 0x64;
    multi.setDeviceNumber(2);
    EXPECT_TRUE(write(volumeOf(3), {0x64}));
    // Device number 2 shows in the third byte, as 10 + 2 in hex.
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 12 4B 37 03 0E 64 F7"));

    // Refused in turn: a seventeenth part, an address without a parameter, and one byte for the
    // two-byte time.
    EXPECT_FALSE(write({0x37, 0x10, 0x0E}, {1}));
    EXPECT_FALSE(write({0x37, 0x03, 0x0D}, {1}));
    EXPECT_FALSE(write(kReverbTime, {1}));
    EXPECT_THAT(port.take(), IsEmpty());
    EXPECT_EQ(images(), expected);

    // Suppressing MIDI stops the message, not the write.
    multi.setSuppressMidi(true);
    EXPECT_TRUE(write(volumeOf(3), {1}));
    EXPECT_THAT(port.take(), IsEmpty());
}

TEST_F(MapValues, AReceivedBlockReplacesExactlyItsInstance)
{
    const Bytes block{1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto expected = images();
    // Seven bytes are too few for an instance, and a block must begin at the instance's first
    // address.
    EXPECT_FALSE(multi.storeReceivedBlock(0, {0x37, 5, 0}, ByteView(block).first(kPartLength - 1)));
    EXPECT_FALSE(multi.storeReceivedBlock(0, {0x37, 5, 1}, block));
    EXPECT_EQ(images(), expected);

    // Nine bytes are given and eight belong to the instance: bytes 40 to 47 change, and the
    // surplus 9 must not reach part 6.
    std::copy_n(block.begin(), kPartLength, expected[kPartBlock].begin() + 5 * kPartLength);
    EXPECT_TRUE(multi.storeReceivedBlock(0, {0x37, 5, 0}, block));
    EXPECT_EQ(images(), expected);
}

TEST_F(MapValues, SixteenPartsSurviveBeingStoredAndLoaded)
{
    for (std::uint8_t part = 0; part < 16; ++part)
        write(volumeOf(part), {part});
    const auto stored = images();
    ASSERT_TRUE(multi.storeEditBuffer(0, 0));
    // Overwriting every volume makes sure the images below come from the stored voice and not from
    // the untouched buffer.
    for (int part = 0; part < 16; ++part)
        write(volumeOf(part), {0x7F});
    ASSERT_TRUE(multi.loadVoiceToEditBuffer(0, 0));
    EXPECT_EQ(images(), stored);
}

TEST_F(MapValues, LookupsStayInsideTheBlock)
{
    CEditorBlk& blocks = multi.blockTable();
    // The distance counts bytes and the length is that of the time: one byte on lie its second
    // byte, 10, and the depth, 40. Two bytes on, the read would leave the four-byte block.
    EXPECT_THAT(multi.readParamBytesAt(0, kReverbTime, 1), Optional(ElementsAre(0x10, 0x40)));
    EXPECT_FALSE(multi.readParamBytesAt(0, kReverbTime, 2));
    EXPECT_FALSE(multi.readParamBytesAt(0, kReverbType, -1));
    // Here the distance counts parameters: type, time, depth.
    EXPECT_EQ(multi.relativeParamAddress(0, kReverbType, 2), kReverbDepth);
    EXPECT_FALSE(multi.relativeParamAddress(0, kReverbType, 3));
    EXPECT_FALSE(multi.relativeParamAddress(0, kReverbType, -1));
    EXPECT_EQ(blocks.elementAddress(kPartBlock, 2 * kPartLength + 3), volumeOf(2));
    EXPECT_FALSE(blocks.elementAddress(kPartBlock, 16 * kPartLength));

    BLKPRM moved = *blocks.findParam(0, kReverbDepth)->parameter;
    moved.offset = 4;
    EXPECT_FALSE(blocks.replaceParam(0, kReverbDepth, moved));
    moved.offset = 2;
    // At offset 2 the depth reads the second byte of the time, 0x10. Offset 4 was refused because
    // the block ends at 3.
    EXPECT_TRUE(blocks.replaceParam(0, kReverbDepth, moved));
    EXPECT_THAT(read(kReverbDepth), ElementsAre(0x10));

    Bytes image(5);
    // Two bytes at a stride of 2, three times, need 6 bytes and the image has 5. At a stride of 3,
    // twice, they end exactly at 5 and leave the gap at index 2 alone.
    EXPECT_FALSE(CEditorBlk::fillRepeated("0102", image, 2, 2, 3));
    EXPECT_TRUE(CEditorBlk::fillRepeated("0102", image, 2, 3, 2));
    EXPECT_THAT(image, ElementsAre(1, 2, 0, 1, 2));
}

TEST_F(MapValues, ValuesAreConvertedAndTheVoiceMapBorrowsTheStyles)
{
    // Each byte carries seven bits: 127 * 128 + 127 = 16383, and 129 = 1 * 128 + 1.
    EXPECT_EQ(bytesToValue(*multi.decodeValue(0, kReverbTime, Bytes{0x7F, 0x7F})), 16383);
    EXPECT_THAT(multi.encodeValue(0, kReverbTime, valueToBytes(129, 2)), Optional(ElementsAre(1, 1)));
    EXPECT_FALSE(multi.decodeValue(0, kReverbTime, Bytes{0x7F}));
    EXPECT_EQ(voices.valueText(0, {0x40, 0, 4}, Bytes{2}), "Tap");
    EXPECT_EQ(voices.styleText(0, 2), "Tap");
    EXPECT_EQ(voices.styleText(1, 2), "");
}

TEST_F(MapMessages, DumpsAndRequests)
{
    CMidiCtrl midi(multi);
    // The 44 is the checksum: count, address and data add up to 3C, and 3C + 44 = 80 in hex.
    EXPECT_EQ(hexText(midi.buildBulkDump(0, kReverbType, Bytes{1, 2})),
              "F0 7D 00 4B 00 02 36 01 00 01 02 44 F7");
    EXPECT_THAT(hexText(midi.buildBulkDump(0, kReverbType, Bytes(300))), StartsWith("F0 7D 00 4B 01 2C 36"));
    EXPECT_THAT(midi.buildBulkDump(1, kReverbType, Bytes{1}), IsEmpty());

    // The dump request ends up in the capture and not at the port, where only the identity request
    // arrives.
    midi.startCapture();
    midi.sendDumpRequest(0, {0x0E, 0x60, 0});
    midi.sendIdentityRequest(3);
    EXPECT_EQ(hexText(midi.capturedMessage()), "F0 7D 20 4B 0E 60 00 F7");
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7E 03 06 01 F7"));
}

TEST_F(MapMessages, EachKindOfParameterChange)
{
    const struct {
        int type;
        Bytes address;
        Bytes data;
        int rule;
        std::vector<std::string> sent;
    } cases[] = {
        {1, {0x07}, {0x64}, -1, {"B0 07 64"}},
        {1, {0xE0}, {0x01, 0x40}, -1, {"E0 01 40"}},
        {1, {0x07}, {1, 2, 3}, -1, {}},
        {2, {0xA0, 0x3C}, {0x10}, -1, {"A0 3C 10"}},
        {3, {0x05}, {0x11}, -1, {"C0 11 00"}},
        {3, {0x05}, {0x90}, -1, {"C0 05 00"}},
        {4, {1, 2, 3}, {4}, -1, {"F0 7D 10 4B 01 02 03 04 F7"}},
        {4, {1, 2, 3}, {4}, 0, {"F0 7D 10 4B 01 00 03 04 F7"}},
        {5, {1, 2, 3}, {4}, -1, {"F0 7D 10 4B 01 62 03 04 F7"}},
        {0, {1, 2}, {4}, -1, {}},
        {6, {1, 2, 3}, {4}, -1, {}},
    };
    for (const auto& [type, address, data, rule, sent] : cases) {
        CMidiCtrl(multi).sendParameterChange(type, Address(address), data, rule);
        EXPECT_EQ(port.takeHex(), sent) << type;
    }

    // The instrument would take the byte for the start of another message.
    const test::ExpectedQtWarning warned("byte above 7F");
    CMidiCtrl(multi).sendParameterChange(4, Address(1, 2, 3), Bytes{0x90});
    EXPECT_THAT(port.takeHex(), IsEmpty());
}

TEST_F(MapLinks, ANewEffectTypeRedefinesItsParameters)
{
    EXPECT_TRUE(multi.writeParam(0, kReverbType, Bytes{1}).linked);
    EXPECT_EQ(multi.paramInfo(0, kReverbTime)->name, "Hold");
    EXPECT_EQ(bytesToValue(*multi.minValue(0, kReverbTime)), 5);
    EXPECT_EQ(bytesToValue(*multi.maxValue(0, kReverbTime)), 511);
    // 02 20 stands for 2 * 128 + 32 = 288, inside the new range of 5 to 511.
    EXPECT_THAT(multi.defaultBytesPointer(0, kReverbTime), ElementsAre(0x02, 0x20));
    EXPECT_EQ(multi.valueText(0, kReverbDepth, Bytes{2}), "Tap");

    // The depth keeps its value as far as the new range allows, and is not sent.
    EXPECT_THAT(read(kReverbDepth), ElementsAre(0x10));
    EXPECT_THAT(port.takeHex(), ElementsAre(change(kReverbType, {1}), change(kReverbTime, {0x02, 0x20})));
    EXPECT_THAT(takeAllChanged(), IsEmpty());
}

TEST_F(MapLinks, ATypeWithoutAnUpperCaseKeyLeavesThemAlone)
{
    for (const std::uint8_t type : {0x05, 0x0A}) {
        write(kReverbType, {type});
        EXPECT_EQ(multi.paramInfo(0, kReverbTime)->name, "Time");
        // The one message is that of the type itself; a redefinition would have sent the time as
        // well.
        EXPECT_THAT(port.take(), SizeIs(1));
    }
}

TEST_F(MapLinks, OneParameterOfADrumKeyIsSentEvenWhenItKeepsItsValue)
{
    ASSERT_TRUE(
        openMulti(multi, definition("multi.tpm").replace("3601", "4701").replace("470103", "470106")));
    write({0x47, 0x01, 0x00}, {1});
    EXPECT_THAT(port.takeHex(), testing::Contains(change({0x47, 0x01, 0x06}, {0x10})));
}

TEST_F(MapLinks, ATargetThatShrankGrowsBackAndAnUnreachedItemIsSkipped)
{
    write(kReverbType, {2});
    // Type 2 makes the time a single byte, and the depth keeps its 0x40. Back at type 0 the time
    // has two bytes again, with its first default.
    EXPECT_THAT(read(kReverbTime), ElementsAre(3));
    EXPECT_THAT(read(kReverbDepth), ElementsAre(0x40));
    write(kReverbType, {0});
    EXPECT_THAT(read(kReverbTime), ElementsAre(0x01, 0x10));
}

TEST_F(MapLinks, ARefreshFollowsEachInstanceAndChangesNoValue)
{
    // With links applied, the writes themselves would redefine the parameters and refreshBlocks()
    // would have nothing left to show.
    constexpr WriteOptions kOnlyStore{.applyLinks = false, .transmit = false};
    multi.writeParam(0, {0x37, 9, 1}, Bytes{0x20}, kOnlyStore);
    multi.writeParam(0, kReverbType, Bytes{1}, kOnlyStore);
    const auto before = images();

    multi.refreshBlocks();
    // Parts 8 and 9 share one block definition, yet only part 9, whose value was changed, gets the
    // other style.
    EXPECT_EQ(multi.paramInfo(0, {0x37, 9, 0x10})->displayStyle, -1);
    EXPECT_EQ(multi.paramInfo(0, {0x37, 8, 0x10})->displayStyle, 0);
    EXPECT_THAT(multi.defaultBytesPointer(0, kReverbTime), ElementsAre(0x02, 0x20));
    EXPECT_EQ(images(), before);
    EXPECT_THAT(port.take(), IsEmpty());
}
