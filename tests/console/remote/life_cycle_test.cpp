/*
 * Follows the console from the moment its ports are bound until the document closes: when it is
 * drawn, who may switch it off and on, and what happens if its template cannot be read. The
 * fixture offers the two events that matter most, a host attaching the console and a new document,
 * and faderWorks() tells whether the console still controls the editor. The lamp and the fader are
 * checked separately, since one can be dark while the other works. The last two suites replace the
 * template to see faults reported and incomplete messages held back.
 */
#include "include/mem_api_lock.h"
#include "tests/console/remote/console_rig.h"
#include "tests/support/dialog_answers.h"

#include <QAbstractEventDispatcher>

#include <future>

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ConsoleLifeCycle : public testing::Test, protected ConsoleRig {
protected:
    void attachThroughHost()
    {
        prefs.host().attachConsole(test::kConsolePorts.handles[0], test::kConsolePorts.handles[1]);
        prefs.host().setConsoleMode(kHxConsoleModeOn);
        api().connectConsolePorts();
    }

    void newDocument()
    {
        object().setDocDirty(false);
        object().fileNew();
    }

    // Sends the first fader to the end away from the present volume, so that a working fader must
    // change it: 100 goes to 0, and 0 goes to the top. The call therefore alters the first part's
    // volume and puts up the fader display, which a test has to allow for when it reads the
    // display afterwards.
    bool faderWorks()
    {
        const int before = get(volumeOf(0));
        console.moveFader(0, before > 0 ? 0 : surface::kTopPosition);
        return get(volumeOf(0)) != before;
    }
};

TEST_F(ConsoleLifeCycle, TheConsoleIsDrawnOnceItsPortsAreBoundAndAgainByANewDocument)
{
    const surface::Console::Face first = console.face();
    EXPECT_EQ(heading(0, 2), "Bank   Voice");
    EXPECT_EQ(shown(0), "PRE1");
    EXPECT_THAT(first.motors, testing::Each(testing::Gt(0)));
    EXPECT_THAT(first.litLamps(), ElementsAre(0, 9, 10, 11, 12, 13, 14, 15, 16, ConsoleKey::RemoteOn));

    api().MAPI_setPortsFromPreferences();
    EXPECT_THAT(consolePort.take(), Contains(testing::SizeIs(63)).Times(2));

    tap({3, ConsoleKey::FirstMuteSolo, ConsoleKey::View});
    set(volumeOf(1), 5);
    // The taps and the edit before this line changed the selection, the lamps and a volume; a new
    // document has to bring all of that back to the first drawing.
    newDocument();
    const surface::Console::Face again = console.face();
    EXPECT_EQ(again.lines, first.lines);
    EXPECT_EQ(again.motors, first.motors);
    EXPECT_EQ(again.lamps, first.lamps);
    EXPECT_TRUE(faderWorks());

    // Binding the ports again and opening a new document must not leave a second timer running
    // beside the first.
    EXPECT_EQ(QAbstractEventDispatcher::instance()->registeredTimers(&manager()).size(), 1);
    // faderWorks() left the fader display on. The window returns by itself once the display time
    // is over, which needs the real timer here.
    EXPECT_TRUE(test::waitUntil([&] { return console.face().lines == first.lines; }));

    close();
    EXPECT_FALSE(lit(ConsoleKey::RemoteOn));
}

TEST_F(ConsoleLifeCycle, OnlyAnAttachedConsoleIsSwitchedOffAndItComesBackUpToDate)
{
    console.tap(ConsoleKey::FirstRemoteChoice);
    EXPECT_TRUE(faderWorks());

    attachThroughHost();
    newDocument();
    console.tap(ConsoleKey::FirstRemoteChoice);
    EXPECT_FALSE(lit(ConsoleKey::RemoteOn));
    forgetMessages();
    EXPECT_FALSE(faderWorks());
    set(volumeOf(4), 0);
    set(multi::ofPart(0, multi::kBankLsb), 1);
    // While the console is switched off, even a full refresh sends it nothing. The two values
    // changed above reach it when the RemoteOn key brings it back.
    object().updateRemote();
    EXPECT_THAT(consolePort.takeHex(), IsEmpty());

    console.tap(ConsoleKey::RemoteOn);
    EXPECT_TRUE(lit(ConsoleKey::RemoteOn));
    EXPECT_EQ(console.face().position(4), 0);
    EXPECT_EQ(shown(0), "PRE2");
    EXPECT_TRUE(faderWorks());
}

TEST_F(ConsoleLifeCycle, ANewDocumentLeavesAnAttachedConsoleWithWhomTheHostGaveIt)
{
    attachThroughHost();
    newDocument();
    EXPECT_TRUE(lit(ConsoleKey::RemoteOn) && faderWorks());

    // With the host's mode withdrawn, the choice key gives the console away, and a new document
    // must not take it back.
    prefs.host().setConsoleMode(0);
    console.tap(ConsoleKey::LastRemoteChoice);
    newDocument();
    EXPECT_FALSE(lit(ConsoleKey::RemoteOn) || faderWorks());
}

TEST_F(ConsoleLifeCycle, AnUpdateSwitchesOffButOnlyTheKeySwitchesOn)
{
    using Update = CRemoteCtrlMng::Update;
    // The update is called directly, so the memory lock is taken here for its duration.
    const auto update = [&](unsigned flags) {
        const MemAPILock lock(&api());
        manager().update(flags);
    };

    // No host has attached the console yet, so darkening the lamp does not stop the fader.
    update(Update::HostSwitch | Update::DarkenRemoteLamp);
    EXPECT_FALSE(lit(ConsoleKey::RemoteOn));
    EXPECT_TRUE(faderWorks());

    attachThroughHost();
    update(Update::SwitchOff);
    update(Update::HostSwitch);
    EXPECT_FALSE(lit(ConsoleKey::RemoteOn) || faderWorks());

    console.tap(ConsoleKey::RemoteOn);
    EXPECT_TRUE(faderWorks());
    // The fader moved just before had put its own display up; the update draws the window again in
    // its place.
    update(Update::Values);
    EXPECT_EQ(heading(0), "Bank");
}

// One thread plays the hands while the main one edits, runs the timer and opens a new document in
// rounds 50 and 150. Nothing is checked during the turmoil, only that both sides agree once it is
// over.
TEST_F(ConsoleLifeCycle, TheHandsTheEditorAndTheTimerMayAllActAtOnce)
{
    const test::DialogAnswers cancelsQuestions;
    std::atomic<bool> stop = false;
    auto hands = std::async(std::launch::async, [&] {
        for (int round = 0; !stop; ++round) {
            console.moveFader(round % surface::kFaders, round % surface::kTopPosition);
            console.turnEncoder(round % surface::kEncoders, 1);
            console.tap(round % surface::kKeys);
            std::this_thread::yield();
        }
    });
    for (int round = 0; round < 200; ++round) {
        set(volumeOf(round % multi::kPartCount), round % 128);
        tick(5);
        manager().OnTimer();
        if (round % 100 == 50)
            newDocument();
    }
    // The flag has to be set before get(), which would otherwise wait for a loop that does not
    // end. After get() no more input can disturb the comparison.
    stop = true;
    hands.get();

    // The hands may have left the console in another bank, so the refresh comes first. A volume of
    // 64 then stands at 64 * 1023 / 127 = 515.
    object().updateRemote();
    for (int part = 0; part < kStripCount; ++part)
        EXPECT_EQ(console.face().position(part), get(volumeOf(part)) * 1023 / 127);
}

TEST(FaultyTemplates, AreReportedAndLeaveAWorkingEditorThatIgnoresTheConsole)
{
    const QByteArray whole = smallTemplate();
    const QString last = "RemoteCtrl-MakeList: ERROR";
    // An empty text stands for a folder without a template. Cutting off the last 20 characters
    // leaves the final line as "1=1,1,1,2,37", which ends inside its address. The number in a box
    // names the reader that failed, and reading goes on after a failure, as the first case shows
    // with 1 and 12.
    const struct {
        QByteArray text;
        QStringList boxes;
    } cases[] = {
        {replaced(replaced(whole, "[KeyIDList]", "[a]"), "[DisplayTime]", "[b]"),
         {"A section is not found... : [KeyIDList]\n: ERROR",
          "A section is not found... : [DisplayTime]\n: ERROR", "CRemoteCtrlMng::MakeList - 1: ERROR",
          "CRemoteCtrlMng::MakeList - 12: ERROR", last}},
        {{}, {"Corvan: Not support", last}},
        {whole.chopped(20),
         {"Function \"ReadParamLine\" gave back an error.: ERROR", "CRemoteCtrlMng::MakeList - 10: ERROR",
          last}},
        {replaced(whole, "0=Single", "0=Groups"),
         {"Cannot build a Window-Tree...\n SECTION [Groups]: ERROR",
          "Cannot build a Window-Tree...\n SECTION [Groups]: ERROR", "CRemoteCtrlMng::MakeList - 9: ERROR",
          last}},
    };
    for (const auto& each : cases) {
        const test::DialogAnswers user;
        ConsoleRig rig([&](const test::TemporaryFolder& files) {
            if (each.text.isEmpty())
                std::filesystem::remove(files.path() / ConsoleRig::kTemplate);
            else
                files.write(ConsoleRig::kTemplate, each.text.toStdString());
        });
        QStringList boxes;
        for (const test::ShownDialog& box : user.shown())
            boxes << box.caption + ": " + box.text;
        EXPECT_EQ(boxes, each.boxes);
        EXPECT_FALSE(rig.manager().timerId());

        rig.tap({ConsoleKey::RemoteOn, ConsoleKey::FirstMuteSolo});
        rig.console.moveFader(0, 0);
        rig.console.turnEncoder(0, 1);
        rig.set(volumeOf(1), 7);
        rig.memory().multiMap().clearSoloMute();
        rig.manager().OnTimer();
        rig.close();
        // The one message is the editor's own volume change. The mute key, the fader and the
        // encoder would have added others if the console were still heard.
        EXPECT_THAT(rig.port.takeHex(), ElementsAre("F0 7D 10 4B 37 01 0E 07 F7"));
        EXPECT_THAT(rig.consolePort.takeHex(), IsEmpty());
    }
}

TEST(TemplateStrings, OnlyWholeMessagesGoOut)
{
    ConsoleRig rig(replaced(smallTemplate(), "Size=1\n0=3,90417F",
                            "Size=5\n0=3,90417F\n1=2,9018\n2=3,9018\n3=9,f07d104c00600041f7\n4=9,F07D104C"));
    const MemAPILock lock(&rig.api());
    rig.manager().update(CRemoteCtrlMng::Update::Restart);
    // "2,9018" has the length it states, but a note message needs two data bytes. The next string
    // and the last are shorter than they state. Hexadecimal digits may be in lower case.
    EXPECT_THAT(rig.consolePort.takeHex(), ElementsAre("90 41 7F", "F0 7D 10 4C 00 60 00 41 F7"));
}

} // namespace
