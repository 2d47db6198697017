#include "include/settings_keys.h"
#include "tests/system/desk.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using test::Desk;
using test::xdotool;

// The mixer. What belongs to a strip is that of part 3.
constexpr QRect kVoiceNames{12, 120, 760, 30};
constexpr QPoint kHighKnob = Desk::mixerHighKnob(3);
constexpr QPoint kFaderThumb{123, 468};
constexpr QRect kFaderTop{110, 434, 26, 50}; // Empty while the fader is down.
constexpr QPoint kDetailButton{123, 572};
constexpr QRect kReverbType{756, 304, 73, 12};

// The detail windows, where they open beside the mixer.
constexpr QRect kPartDetailCorner{880, 500, 100, 200};
constexpr QPoint kPartDetailTitle{900, 436};
constexpr QPoint kPartEqTab{895, 460};
constexpr QRect kPartKnobs{380, 510, 600, 64};
constexpr QRect kCommonDetailCorner{880, 380, 100, 200};
constexpr QPoint kNameTab{955, 324};
constexpr QPoint kNameField{425, 403};
constexpr QRect kNameText{390, 399, 80, 9};

constexpr const char* kVolume = "37 02 0E";
constexpr const char* kHighGain = "37 02 38";

class Scenario : public testing::Test, protected Desk {
protected:
    std::string ask(const std::string& command) { return host().ask(command); }
    std::string instrumentByte(const std::string& address)
    {
        return ask("instrument get " + address).substr(3);
    }

    void awaitInstrument(const std::string& address, const std::string& value)
    {
        await(value + " at " + address, [&] { return instrumentByte(address) == value; });
    }

    void awaitConsole(const std::string& text)
    {
        await(text + " on the console", [&] { return ask("surface show").find(text) != std::string::npos; });
    }

    /// The two lines of the console's display.
    std::string consoleDisplay()
    {
        const std::string shown = ask("surface show");
        return shown.substr(0, shown.find(" faders"));
    }

    void startAndDeclinePresets(const std::vector<std::string>& arguments = {})
    {
        start(arguments);
        declinePresets();
    }

    void pullFaderDown()
    {
        drag(kFaderThumb, kFaderThumb + QPoint(0, 100));
        awaitInstrument(kVolume, "00");
    }

    void openPartDetail()
    {
        watchChange(kPartDetailCorner, [&] { click(kDetailButton); });
    }

    void transmitMultiUntilVolumeIs(const std::string& value)
    {
        ASSERT_NE(instrumentByte(kVolume), value);
        choose(kSetupMenu, "Down Down Return");
        awaitInstrument(kVolume, value);
        await("the end of the dialog", [&] { return !screen().window("Transmitting bulk data....."); });
        awaitFocus(kHostTitle);
    }
};

TEST_F(Scenario, EachUsersFirstStartAsksForThePresetsAndTheSecondHasThem)
{
    start();
    awaitFocus(kPresetDialog);
    const Bytes withoutNames = look(kVoiceNames);
    receivePresets();
    await("the voice names", [&] { return look(kVoiceNames) != withoutNames; });
    const Bytes names = look(kVoiceNames);
    ASSERT_EQ(host().quit(), 0);
    EXPECT_FALSE(exists(host().stage() / test::kPresetCache)) << "An installed copy is shared and read-only";

    start();
    await("the same voice names", [&] { return look(kVoiceNames) == names; });
    // The dialog would come a quarter of a second after the mixer, and would keep the mouse from it.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    pullFaderDown();
    EXPECT_FALSE(screen().window(kPresetDialog));
    ASSERT_EQ(host().quit(), 0);

    host().becomeAnotherUser();
    start();
    awaitFocus(kPresetDialog);
    EXPECT_EQ(look(kVoiceNames), withoutNames);
    declinePresets();
}

// A recall stops the receive of the presets. Their dialog then waited in vain, and stopped the next recall
// when its time was up.
TEST_F(Scenario, ARecallEndsTheReceiveOfThePresetsAndTheirDialogSaysSoAndLetsTheNextOneBe)
{
    // The dialog's wait for the first answer, and a little more.
    constexpr auto kPastTheDialogsWait = std::chrono::milliseconds(8000 + 1000);
    start();
    awaitFocus(kPresetDialog);
    const QPoint dialog = screen().window(kPresetDialog).value().topLeft();
    const QRect startButton(dialog + kPresetStartButton - QPoint(30, 8), QSize(60, 16));
    const QRect status(dialog + QPoint(10, 172), QSize(291, 21));
    const Bytes beforeTheStart = screen().picture(startButton);
    clickOnScreen(dialog + kPresetStartButton);
    const auto started = std::chrono::steady_clock::now();
    // Its Stop button takes the place of Start.
    await("the receive of the presets", [&] { return screen().picture(startButton) != beforeTheStart; });
    const Bytes bar = screen().picture(status);

    EXPECT_EQ(ask("recall download"), "ok Completed download of All");
    // The bar has given way to what the dialog says, long before the recall's end.
    const Bytes said = screen().picture(status);
    EXPECT_TRUE(said != bar);
    // Had the dialog gone on waiting, its time would run out during one of these.
    while (std::chrono::steady_clock::now() - started < kPastTheDialogsWait)
        ASSERT_EQ(ask("recall download"), "ok Completed download of All");
    EXPECT_TRUE(screen().picture(status) == said) << "the dialog says something else now";

    // Close is disabled while the dialog follows a transfer.
    clickOnScreen(dialog + kPresetCloseButton);
    EXPECT_TRUE(test::waitUntil([&] { return !screen().window(kPresetDialog); }, std::chrono::seconds(2)));
    awaitFocus(kHostTitle);
    EXPECT_FALSE(exists(host().presetFile()));
}

TEST_F(Scenario, AnEditReachesTheInstrumentTheDetailWindowAndTheConsole)
{
    startAndDeclinePresets();
    pullFaderDown();
    awaitConsole("faders 805 805 0 805");

    watchChange(kFaderTop, [&] { ask("surface fader 2 1023"); });
    awaitInstrument(kVolume, "7F");

    // The equalizer key and two steps of the page walk show the high gains of the first eight parts.
    ask("surface key 29");
    awaitConsole("Low  3");
    for (const char* page : {"Mid  3", "Hi   3"}) {
        ask("surface key 51");
        awaitConsole(page);
    }
    const std::string flatOnTheConsole = consoleDisplay();

    openPartDetail();
    watchChange(kPartKnobs, [&] { click(kPartEqTab); });
    const std::string flat = instrumentByte(kHighGain);
    const Bytes flatKnobs = look(kPartKnobs);
    // The press brings the mixer to the front.
    watchChange(kPartKnobs, [&] { drag(kHighKnob + QPoint(0, -6), kHighKnob + QPoint(40, 0)); });
    await("more treble", [&] { return instrumentByte(kHighGain) > flat; });
    await("more treble on the console", [&] {
        const std::string shown = consoleDisplay();
        return shown != flatOnTheConsole && shown.find("Hi   3") != std::string::npos;
    });
    watchChange(kPartKnobs, [&] { click(kPartDetailTitle); });
    await("the turned knob", [&] { return look(kPartKnobs) != flatKnobs; });

    // The console's select keys turn the window to the page that the console shows.
    watchChange(kPartKnobs, [&] {
        for (const char* key : {"0", "2"})
            ask(std::string("surface key ") + key);
    });
}

TEST_F(Scenario, EditsSurviveADocumentAndAProject)
{
    const auto document = host().folder().path() / "song.kpx";
    const std::vector<std::string> withProject = {"--project", host().folder().path() / "project"};
    startAndDeclinePresets(withProject);
    pullFaderDown();

    choose(kFileMenu, "a");
    nameFile("Choose a filename to save under", document);
    await("the document", [&] { return exists(document); });

    watchChange(kFaderTop, [&] { choose(kFileMenu, "n"); });
    transmitMultiUntilVolumeIs("64");

    watchChange(kFaderTop, [&] {
        choose(kFileMenu, "o");
        nameFile("Choose a File to Open", document);
    });
    transmitMultiUntilVolumeIs("00");

    openPartDetail();
    const Bytes detailWindow = look(kPartDetailCorner);
    ASSERT_EQ(host().quit(), 0);

    // Now only the project knows the ports.
    std::filesystem::resize_file(settings::file(), 0);
    startAndDeclinePresets(withProject);
    await("the detail window", [&] { return look(kPartDetailCorner) == detailWindow; });
    // The instrument has kept the volume; another value there shows whether the multi reaches it.
    ASSERT_EQ(host().ask(std::string("instrument set ") + kVolume + " 64"), "ok");
    transmitMultiUntilVolumeIs("00");
}

TEST_F(Scenario, PopupsFollowAMovedWindowAndKeysNeedNoPointer)
{
    startAndDeclinePresets();
    const QPoint before = onScreen({});
    screen().moveWindow(kHostTitle, {20, 30});
    await("the move", [&] { return onScreen({}) != before; });

    for (const QPoint widget : {kWindowsMenu, kReverbType.center()}) {
        click(widget);
        await("a popup", [&] { return screen().popup().has_value(); });
        constexpr QMargins kNear(30, 30, 30, 30);
        EXPECT_TRUE((screen().popup().value() + kNear).contains(onScreen(widget)));
        xdotool("key Escape");
        await("the end of the popup", [&] { return !screen().popup(); });
    }

    watchChange(kCommonDetailCorner, [&] { choose(kWindowsMenu, "Up Up Return"); });
    watchChange(kCommonDetailCorner, [&] { click(kNameTab); });
    click(kNameField);
    xdotool("mousemove 1390 990 key ctrl+a H i Return");
    awaitInstrument("36 00 00", "48");
    awaitInstrument("36 00 01", "69");
}

TEST_F(Scenario, ANameTypedButNotEnteredGivesWayToTheStoredOne)
{
    startAndDeclinePresets();
    watchChange(kCommonDetailCorner, [&] { choose(kWindowsMenu, "Up Up Return"); });
    watchChange(kCommonDetailCorner, [&] { click(kNameTab); });
    const Bytes stored = look(kNameText);
    const std::string firstLetter = instrumentByte("36 00 00");

    click(kNameField);
    watchChange(kNameText, [&] { xdotool("key ctrl+a S t r i n g s"); });
    click(kNameTab);
    await("the stored name", [&] { return look(kNameText) == stored; });
    EXPECT_EQ(instrumentByte("36 00 00"), firstLetter);
}

} // namespace
