/*
 * Exercises the channel strips: faders with their motors, and the mute and solo keys with their
 * lamps. Input is given either as raw MIDI bytes or through the simulated console, and the tests
 * look at the part's value, the motor messages and the display. A strip's index plus 8 for the
 * second bank gives the part, so many tests change the bank first. Changes made by the editor must
 * reach the console, but a move made by hand must not come back to the motor.
 */
#include "console/description/pseudo_addresses.h"
#include "tests/console/remote/console_rig.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr Address kMasterVolume{0, 0, 0};

class Strips : public testing::Test, protected ConsoleRig {
protected:
    /// The lamps of the mute and solo keys, "*" for a lit one.
    std::string row() const
    {
        std::string lamps;
        for (int strip = 0; strip < kStripCount; ++strip)
            lamps += lit(ConsoleKey::FirstMuteSolo + strip) ? '*' : '.';
        return lamps;
    }
};

TEST_F(Strips, AFaderSetsItsPartAndShowsItForTheDisplayTime)
{
    console.tap(ConsoleKey::BankRight);
    const auto window = console.face().lines;
    std::vector<Address> focus;
    QObject::connect(&object(), &KestraIMemAPIQObject::remoteControlFocus, &object(),
                     [&](int high, int mid, int low) { focus.emplace_back(high, mid, low); });
    object().DSL_setDocumentDirty(false);
    object().setDocDirty(false);

    deliver({0xE3, 0x00, 0x10});
    tick(10);
    // Strip 3 in the second bank is part 8 + 3 = 11. This second move starts the display time
    // afresh: the display is still up 14 ticks later, 24 after the first move, and is gone after
    // the 15th.
    deliver({0xE3, 0x70, 0x7F});
    EXPECT_EQ(get(volumeOf(11)), 127);
    EXPECT_EQ(focus.back(), volumeOf(11));
    EXPECT_TRUE(object().DSL_documentDirty() && object().isDocDirty());

    tick(14);
    EXPECT_EQ(heading(0, 8), "FADER");
    EXPECT_EQ(shown(3), "127");
    tick(1);
    EXPECT_EQ(console.face().lines, window);
    EXPECT_TRUE(instrumentComesToHold(volumeOf(11), 127));
}

TEST_F(Strips, TheMotorFollowsTheEditorOnlyInItsBank)
{
    set(volumeOf(2), 64);
    // A motor message carries the low seven bits first: 0x40 * 128 + 0x38 = 8248, and 8248 / 16
    // gives position 515 for a volume of 64.
    EXPECT_THAT(consolePort.takeHex(), Contains("E2 38 40"));
    EXPECT_EQ(shown(2), "64");

    console.tap(ConsoleKey::BankRight);
    forgetMessages();
    set(volumeOf(2), 0);
    EXPECT_THAT(consolePort.takeHex(), Not(Contains(StartsWith("E"))));

    console.tap(ConsoleKey::BankLeft);
    EXPECT_EQ(console.face().position(2), 0);
}

TEST_F(Strips, TheMotorFollowsAnEncoderButNotItsOwnHand)
{
    console.tap(ConsoleKey::PageForward);
    // The volume starts at 100, so 36 steps down give 64.
    console.turnEncoder(0, -36);
    ASSERT_EQ(get(volumeOf(0)), 64);
    EXPECT_EQ(console.face().position(0), 515);

    forgetMessages();
    console.moveFader(1, 300);
    EXPECT_EQ(shown(0), "64");
    EXPECT_THAT(consolePort.takeHex(), Not(Contains(StartsWith("E"))));
}

TEST_F(Strips, TheMasterFaderLeavesTheDisplayAlone)
{
    deliver({0xE8, 0x00, 0x40});
    EXPECT_EQ(get(kMasterVolume), 64);
    EXPECT_THAT(consolePort.takeHex(), IsEmpty());

    set(kMasterVolume, 127);
    EXPECT_THAT(consolePort.takeHex(), ElementsAre("E8 7F 7F"));
}

TEST_F(Strips, StrayMessagesChangeNothing)
{
    tap({ConsoleKey::BankRight, ConsoleKey::BankRight});
    forgetMessages();
    const Bytes before = multiImage();
    const std::uint8_t mute = surface::keyId(ConsoleKey::FirstMuteSolo);
    // Faders end at 0xE8 and encoder controllers at 0x17, so 0xE9, 0xEF and 0x18 address nothing.
    // The key messages differ from a real press in status, channel, key code or velocity, and the
    // last two entries are too short to mean anything.
    const Bytes strays[] = {{0xE9, 0, 0},
                            {0xEF, 0, 0},
                            {0x80, mute, 0x7F},
                            {0x90, mute, 0x40},
                            {0x91, mute, 0x7F},
                            {0x90, 0x7F, 0x7F},
                            {0xB0, 0x12, 0x05},
                            {0xB0, 0x12, 0x21},
                            {0xB0, 0x18, 0x01},
                            {0xB1, 0x12, 0x01},
                            {0xF0},
                            {}};
    for (const Bytes& message : strays)
        deliver(message);
    EXPECT_EQ(multiImage(), before);
    EXPECT_THAT(port.takeHex(), IsEmpty());
    EXPECT_THAT(consolePort.takeHex(), IsEmpty());
}

TEST_F(Strips, MuteAndSoloGoBothWays)
{
    tap({ConsoleKey::BankRight, ConsoleKey::FirstMuteSolo + 1});
    // In mute mode a lit lamp means that the part sounds, so the muted one is dark.
    EXPECT_EQ(row(), "*.******");
    EXPECT_EQ(get(pseudo::mute(9)), 1);
    EXPECT_TRUE(instrumentComesToHold(volumeOf(9), 0));

    set(pseudo::mute(9), 0);
    set(pseudo::mute(0), 1);
    set(pseudo::solo(15), 1);
    // The muted part 0 lies in the other bank, and a solo does not show in this mode.
    EXPECT_EQ(row(), "********");

    console.tap(ConsoleKey::LampMode);
    EXPECT_EQ(row(), ".......*");
    console.tap(ConsoleKey::FirstMuteSolo);
    EXPECT_EQ(get(pseudo::solo(8)), 1);

    tap({ConsoleKey::LampMode, ConsoleKey::BankLeft});
    EXPECT_EQ(row(), ".*******");
}

TEST_F(Strips, WithShiftAKeySpreadsItsStateAndThenToggles)
{
    set(pseudo::mute(12), 1);
    console.press(ConsoleKey::Shift);
    // The first tap under Shift copies the state of the key's own part to the others, which frees
    // part 12. The second finds them alike and toggles them all.
    console.tap(ConsoleKey::FirstMuteSolo);
    EXPECT_EQ(get(pseudo::mute(12)), 0);
    console.tap(ConsoleKey::FirstMuteSolo);
    EXPECT_EQ(row(), "........");
    EXPECT_EQ(get(pseudo::mute(15)), 1);
    console.release(ConsoleKey::Shift);

    // A new hold of Shift starts again with spreading, so the muted state is copied and not
    // toggled.
    tapHolding(ConsoleKey::Shift, ConsoleKey::FirstMuteSolo);
    EXPECT_EQ(row(), "........");
}

} // namespace
