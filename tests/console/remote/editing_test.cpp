/*
 * Plays the hands on a simulated console and checks what an encoder turn or push does to the
 * editor's memory, to the bytes sent to the instrument and to the console's display. Calls on
 * `console` and `deliver` come from the console's side, `set` from the editor's, and `port` and
 * `consolePort` collect what goes out to each device. Since both collect until emptied, a test
 * clears them before the step whose messages it counts. The tests outside the Editing fixture
 * build their own rig, with changed files in its folder.
 */
#include "console/description/pseudo_addresses.h"
#include "tests/console/remote/console_rig.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int kInsertionKey = 30;

class Editing : public testing::Test, protected ConsoleRig {
protected:
    /// The part's bank select and program.
    std::array<int, 3> voiceOf(int part) const
    {
        return {get(multi::ofPart(part, multi::kBankMsb)), get(multi::ofPart(part, multi::kBankLsb)),
                get(multi::ofPart(part, multi::kProgram))};
    }
};

TEST_F(Editing, AnEncoderStepsItsParameterAndRewritesOneField)
{
    console.tap(ConsoleKey::PageForward);
    const int initial = get(reverbSendOf(0));
    forgetMessages();

    // Controller 0x12 belongs to the encoder with index 2. Bit 0x40 of the value turns it back and
    // the low bits count the steps, so 0x41 is one step down.
    deliver({0xB0, 0x12, 0x41});
    EXPECT_EQ(get(reverbSendOf(0)), initial - 1);
    EXPECT_THAT(consolePort.take(), ElementsAre(SizeIs(15)));
    EXPECT_EQ(shown(2), std::to_string(initial - 1));

    console.press(ConsoleKey::Shift);
    // With Shift held a step counts ten: four steps lead from initial - 1 to initial + 39.
    deliver({0xB0, 0x12, 0x04});
    EXPECT_EQ(get(reverbSendOf(0)), initial + 39);
    // Eight more steps ask for another 80. From the default of 24 that would be 63 + 80 = 143, so
    // the value stops at 127.
    console.turnEncoder(2, 8);
    EXPECT_TRUE(instrumentComesToHold(reverbSendOf(0), 127));

    // A push under Shift brings back the default, which is also the value the part started with.
    console.tap(ConsoleKey::FirstPush + 2);
    EXPECT_EQ(get(reverbSendOf(0)), initial);
    console.release(ConsoleKey::Shift);

    set(reverbSendOf(0), 99);
    EXPECT_EQ(shown(2), "99");
}

TEST_F(Editing, AVoiceStepsDownIntoTheBankBeforeOnItsOwnPart)
{
    const std::string name = "Last One";
    const auto firstPart = voiceOf(0);
    constexpr int kFirstBank = 6; // Its category in the voice map.
    ASSERT_TRUE(memory().voiceMap().setVoiceName(kFirstBank, 127, QString::fromStdString(name)));

    console.tap(ConsoleKey::FirstSelect + 5);
    console.turnEncoder(0, 1);
    // The part must stand on program 0 here, or the step down below would stay within the bank.
    ASSERT_THAT(voiceOf(5), ElementsAre(72, 1, 0));
    EXPECT_EQ(shown(0), "PRE2");
    forgetMessages();

    // The step goes from 72, 1, 0 to the last voice of the bank before: 72, 0, 127. Three messages
    // carry it, one for each of bank MSB (0x48), LSB (0x00) and program (0x7F), and the MSB is
    // sent although it keeps its value.
    console.turnEncoder(1, -1);
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 10 4B 37 05 00 48 F7", "F0 7D 10 4B 37 05 01 00 F7",
                                            "F0 7D 10 4B 37 05 02 7F F7"));
    EXPECT_EQ(shown(1, 2), name);
    EXPECT_EQ(voiceOf(0), firstPart);

    console.turnEncoder(1, 1);
    EXPECT_THAT(voiceOf(5), ElementsAre(72, 1, 0));
}

TEST_F(Editing, BanksStopAtTheirEndsAndTheEditorsChoiceIsShown)
{
    // The part starts in the first bank, so there is nothing below it, and a step without effect
    // must not send a message either.
    console.turnEncoder(0, -1);
    EXPECT_THAT(port.takeHex(), IsEmpty());
    console.turnEncoder(0, 15);
    EXPECT_EQ(shown(0), "USRDRM");
    tapHolding(ConsoleKey::Shift, ConsoleKey::FirstPush);
    EXPECT_THAT(voiceOf(0), ElementsAre(72, 0, 0));

    set(multi::ofPart(0, multi::kBankLsb), 2);
    EXPECT_EQ(shown(0), "PRE3");
}

TEST_F(Editing, ACategoryStepLandsOnTheNearEndOfTheNextCategory)
{
    console.tap(ConsoleKey::MasterSelect);
    tapHolding(ConsoleKey::Shift, ConsoleKey::FirstPush);
    const std::string first = shown(0, 3);
    EXPECT_THAT(first, testing::StartsWith("Pre "));

    console.press(ConsoleKey::Shift);
    console.turnEncoder(0, 12 * 15);
    console.release(ConsoleKey::Shift);
    const std::string firstUser = shown(0, 3);
    EXPECT_THAT(firstUser, testing::StartsWith("User Arpeggio"));

    // The turn asks for fifteen steps but stops on the last entry before the user ones, dropping
    // the rest at the border. The single step forward that follows proves it, since it leads
    // straight back to firstUser.
    console.turnEncoder(0, -15);
    EXPECT_THAT(shown(0, 3), testing::AllOf(testing::StartsWith("Pre "), testing::Ne(first)));
    console.turnEncoder(0, 1);
    EXPECT_EQ(shown(0, 3), firstUser);
}

TEST_F(Editing, TheInsertionSwitchesFollowBothSidesInTheSecondBank)
{
    // In the second bank an encoder's index counts from 8, so pushing encoder 2 switches bit 8 + 2
    // = 10.
    tap({ConsoleKey::BankRight, kInsertionKey});
    for (int bit = 0; bit < 20; ++bit)
        set(pseudo::maskBit(bit), 0);

    console.tap(ConsoleKey::FirstPush + 2);
    EXPECT_EQ(get(pseudo::maskBit(10)), 1);
    EXPECT_EQ(shown(2), "On");
    set(pseudo::maskBit(10), 0);
    EXPECT_EQ(shown(2), "Off");
}

TEST_F(Editing, ASwitchThatDrumsLackIsBlankAndDeafOnADrumPart)
{
    console.turnEncoder(0, 8);
    ASSERT_EQ(shown(0), "PREDRM");
    // Two pages back from the first wrap round to the end of the tree, where the switch stands.
    // Selecting the second part afterwards keeps this page, so the same field shows a value again
    // for a part that is no drum part.
    tap({ConsoleKey::PageBack, ConsoleKey::PageBack});
    EXPECT_EQ(heading(0), "Sustai");
    EXPECT_EQ(shown(0), "---");

    forgetMessages();
    console.tap(ConsoleKey::FirstPush);
    EXPECT_THAT(port.takeHex(), IsEmpty());
    console.tap(ConsoleKey::FirstSelect + 1);
    EXPECT_EQ(shown(0), "On");
}

TEST(VoiceEditing, ABankWithoutVoicesIsNotEntered)
{
    // NONE is listed before PRE1, so a step down from PRE1's first voice could only lead into it.
    // As it has no voices the step is dropped, while the step up sends the usual three messages.
    ConsoleRig rig([](const test::TemporaryFolder& files) {
        files.write("KVEDITOR/Marlo/parts.ini",
                    "[VoiceSelectType0]\nCategoryNum=2\n1=1,Empty,NONE,99,72,1\n2=1,First,PRE1,6,72,0\n");
    });
    ASSERT_EQ(rig.shown(0), "PRE1");
    rig.console.turnEncoder(1, -1);
    EXPECT_THAT(rig.port.takeHex(), IsEmpty());
    rig.console.turnEncoder(1, 1);
    EXPECT_THAT(rig.port.takeHex(), SizeIs(3));
}

/// Every page of every tree, each of its encoders turned and pushed.
TEST_F(Editing, EveryPageShowsSomethingAndEditsOnlyWithinTheRanges)
{
    const std::string blank(surface::kLineLength, ' ');
    for (const int key :
         {int{ConsoleKey::FirstSelect + 7}, int{ConsoleKey::MasterSelect}, int{ConsoleKey::View}}) {
        console.tap(key);
        // The page walk wraps within a tree, so going on past its last page is harmless.
        for (int page = 0; page < 40; ++page) {
            EXPECT_THAT(console.face().lines, testing::Each(testing::Ne(blank)));
            for (int encoder = 0; encoder < surface::kEncoders; ++encoder) {
                console.turnEncoder(encoder, 15);
                console.tap(ConsoleKey::FirstPush + encoder);
                console.turnEncoder(encoder, -4);
                tapHolding(ConsoleKey::Shift, ConsoleKey::FirstPush + encoder);
            }
            console.tap(ConsoleKey::PageForward);
        }
    }

    const CSynthMemory& values = memory();
    for (int block = 0; block < values.blockCount(); ++block) {
        // The loop ends at the first element for which the memory gives no address. Elements
        // without a label are left out of the range check.
        for (int element = 0; const auto address = values.paramAddress(block, element); ++element) {
            if (!values.paramLabel(*address).value_or("").isEmpty()) {
                EXPECT_THAT(get(*address), testing::AllOf(testing::Ge(values.minValue(*address)),
                                                          testing::Le(values.maxValue(*address))))
                    << test::hexText(*address);
            }
        }
    }
}

TEST(MaskedEditing, OnlyTheMasksBitsChange)
{
    ConsoleRig rig(smallTemplate());
    const Address parameter = reverbSendOf(0);
    const auto state = [&] { return std::pair(rig.get(parameter), rig.shown(1, 2)); };
    using testing::Pair;

    // The mask is 0x0C, and 0x01 lies outside it. Switching on gives 0x01 | 0x0C = 0x0D and
    // switching off gives 0x01 again. The style list names the value 1 twice, "never" and then
    // "on", and the later name is shown.
    rig.set(parameter, 0x01);
    rig.console.turnEncoder(1, 1);
    EXPECT_THAT(state(), Pair(0x0D, "on"));
    rig.console.turnEncoder(1, -1);
    EXPECT_THAT(state(), Pair(0x01, "off"));
    rig.console.tap(ConsoleKey::FirstPush + 1);
    EXPECT_THAT(state(), Pair(0x0D, "on"));
    rig.console.tap(ConsoleKey::FirstPush + 1);

    // The default, 18 in hexadecimal, has a bit of the mask.
    rig.tapHolding(ConsoleKey::Shift, ConsoleKey::FirstPush + 1);
    // The default 0x18 shares only 0x08 with the mask, but that is enough to count as on. On sets
    // both bits of the mask and leaves the others, hence 0x0D and neither 0x18 nor 0x09.
    EXPECT_THAT(state(), Pair(0x0D, "on"));

    rig.forgetMessages();
    rig.console.tap(ConsoleKey::FirstPush);
    EXPECT_THAT(rig.port.takeHex(), IsEmpty()) << "the first element does not toggle";
}

TEST(OddElements, ShowWhatTheyCanAndWriteNothingThatTheyDoNotName)
{
    // The parameter at 370012 starts at 24, so one step shows 25. An address that is too short or
    // unknown shows "---" and sends nothing, while numbers of styles and masks beyond the
    // template's lists do not hinder the edit.
    const struct {
        const char* element;
        const char* shown;
        bool writes;
    } cases[] = {
        {"0,0,0,1,3700,0,-1,-1,0", "---", false},      {"0,0,0,1,7F7F7F,0,-1,-1,0", "---", false},
        {"0,0,0,1,37001200,0,-1,-1,0", "25", true},    {"0,0,0,1,370012,0,9,9,0", "25", true},
        {"0,0,0,0,370012,0,-1,-1,0", "", true},        {"0,0,0,1,370012,110009,-1,-1,0", "25", true},
        {"0,0,0,1,370012,11FFFF,-1,-1,0", "25", true},
    };
    for (const auto& [element, shown, writes] : cases) {
        SCOPED_TRACE(element);
        ConsoleRig rig(replaced(smallTemplate(), "0,0,0,1,37000E,0,-1,-1,1,Level", element));
        rig.console.turnEncoder(0, 1);
        EXPECT_EQ(rig.shown(0), shown);
        EXPECT_EQ(rig.port.take().size(), writes ? 1U : 0U);
    }
}

// The element starts at 37000F and the changed byte lies at 370012, the fourth and last of the
// four that are compared with 0x63.
TEST(OddElements, AValueMatchLooksAtFourBytes)
{
    ConsoleRig rig(replaced(smallTemplate(), "37000E,0,-1,-1,1,Level", "37000F,200063,-1,-1,1,Match"));
    EXPECT_EQ(rig.shown(0), "0");
    rig.set(reverbSendOf(0), 0x63);
    EXPECT_EQ(rig.shown(0), "1");
}

} // namespace
