/*
 * Drives the bulk transfer and monitor windows against a simulated instrument and checks memory,
 * messages and MIDI thru afterwards. A test passes open a function that plays the user while the
 * window is up: it presses buttons, changes the connection and waits for titles. Results that
 * outlive the window are checked once open has returned. The shared dialogTimeouts() decide which
 * wait may expire: kNever rules a timeout out, while kShort or 0ms provokes one. Connections,
 * faults and timeouts stay as they were set, so the order of these steps within a test matters.
 */
#include "console/description/vce_mem.h"
#include "include/bulk_errors.h"
#include "include/mem_api_lock.h"
#include "tests/addons/dialogs/dialog_rig.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <future>

namespace test {
namespace {

using namespace std::chrono_literals;
using instrument::Fault;
using testing::ElementsAre;

// The same text turns up in three places: a message box after a multi, the group box title for a
// bank, and the status label for presets.
constexpr const char* kTimeout = "Bulk Data Timeout Error!";

class TransferDialogs : public DialogRig {
protected:
    // Needs a dialog that has a progress bar, as the pointer found is used without a check.
    static int percent(const QDialog& dialog) { return dialog.findChild<QProgressBar*>()->value(); }
    static QString state(const QDialog& dialog) { return child<QGroupBox>(dialog, "GroupBox").title(); }

    // The title must equal the wanted text in full. A wait that runs out only returns false, so
    // the caller has to check the result.
    [[nodiscard]] static bool reaches(const QDialog& dialog, const char* wanted)
    {
        return waitUntil([&] { return state(dialog) == wanted; });
    }

    // Tries both ways out in turn. A dialog hidden by Escape is not shown again by close(), so one
    // look at the end covers both.
    static bool refusesToClose(QDialog& dialog)
    {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        return dialog.isVisible();
    }

    /// Reports as the MIDI thread does, under the lock, while the GUI thread delivers no event.
    void reportFromMidiThread(std::initializer_list<int> percents)
    {
        // Waiting in get() keeps the GUI thread out of its event loop. A report that waited for
        // the GUI thread would hang here, and queued reports arrive only when the test next runs
        // events.
        std::async(std::launch::async, [&] {
            // Taken on the worker thread and released when the lambda ends, which is before get()
            // returns.
            const MemAPILock lock(&editor.api());
            for (const int each : percents)
                emit memory.bulkProgressChanged(each);
        }).get();
    }

    /// Changes the master and every part without the instrument hearing of it.
    void editUnplugged(int value)
    {
        constexpr int kCutoff = 0x16;
        // Must come before the first set, and the reconnection after the last one, or the
        // instrument would receive the edits and the transfer would have nothing to prove.
        editor.unplug();
        editor.set(kMasterVolume, value);
        // Each part gets its own value, so that mixed up parts show in a comparison: with value
        // 40, part 0 holds 40 and part 3 holds 43.
        for (int part = 0; part < multi::kPartCount; ++part)
            editor.set(multi::ofPart(part, kCutoff), value + part);
        editor.takeInstrumentOf(editor);
    }

    // Presses nothing, so the window has to close by itself. The result is that of open; a window
    // that stays up is reported by the expectation inside.
    bool runsToItsEnd(DialogsExtension extension)
    {
        return open(extension, [](QDialog& dialog) { EXPECT_TRUE(closes(dialog)); });
    }
};

TEST_F(TransferDialogs, TheMultiGoesToTheInstrumentAndComesBack)
{
    editUnplugged(11);
    // Taken before the transmission, as the reference for the first receive below.
    const Bytes sent = editor.multiImage();
    EXPECT_TRUE(runsToItsEnd(TransmitMulti));
    EXPECT_TRUE(waitUntil([&] { return synth.multiByte(0) == 11; }));

    // Replaces what was sent, 11 by 40 for the master, so that a match with the sent image can
    // only come from the receive.
    editUnplugged(40);
    EXPECT_TRUE(runsToItsEnd(ReceiveMulti));
    EXPECT_TRUE(editor.multiImage() == sent);

    // Changes the instrument alone. Neither edit gave the master 77, so finding it in the editor
    // proves that the second receive read the instrument again.
    ASSERT_TRUE(synth.setMultiByte(0, 77));
    EXPECT_TRUE(runsToItsEnd(ReceiveMulti));
    EXPECT_EQ(editor.get(kMasterVolume), 77);
    EXPECT_TRUE(answers.shown().empty());
}

TEST_F(TransferDialogs, OnlyEscapeHidesAMultiTransmissionWhichGoesOn)
{
    editUnplugged(11);
    // close() must be refused, while Escape takes the window away at once. The function does not
    // wait for the transfer, so the instrument is polled after open has returned.
    EXPECT_TRUE(open(TransmitMulti, [](QDialog& dialog) {
        EXPECT_FALSE(dialog.close());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }));
    EXPECT_TRUE(waitUntil([&] { return synth.multiByte(0) == 11; }));
}

TEST_F(TransferDialogs, WhatADumpCannotCarryIsNotSentAndTheWindowSaysSo)
{
    constexpr const char* kNotSent = "Bulk Data Not Sent: A Byte Is Above 7F!";
    // Each case names one byte to spoil and where the refusal shows: the multi window closes and
    // leaves a message box, whereas the bank window stays open with the text as its title and
    // offers Start again.
    const struct {
        DialogsExtension extension;
        std::span<std::uint8_t> spoilt;
        User user;
        QStringList boxes;
        std::size_t asked; ///< The identity request goes before a bank.
    } cases[] = {
        {TransmitMulti,
         editor.memory().multiMap().paramBytes(0, kMasterVolume),
         [](QDialog& dialog) { EXPECT_TRUE(closes(dialog)); },
         {kNotSent},
         0},
        {TransmitVoices,
         editor.memory().voiceMap().voiceMemory().voiceStorage(kNormalUser1, 127),
         [](QDialog& dialog) {
             click(dialog, "StartButton");
             EXPECT_TRUE(reaches(dialog, kNotSent));
             EXPECT_TRUE(child<QWidget>(dialog, "StartButton").isVisible());
             click(dialog, "CloseButton");
         },
         {},
         1},
    };

    for (const auto& [extension, spoilt, user, boxes, asked] : cases) {
        // 9F has its top bit set, which a data byte inside a system exclusive message may not
        // have. The old byte is put back at the end of the pass, so that the next case meets only
        // its own spoilt byte.
        const std::uint8_t kept = std::exchange(spoilt.front(), 0x9F);
        // Both logs keep growing over the cases, so each pass compares only what was added after
        // these marks.
        const qsizetype shown = answers.messages().size();
        const std::size_t heard = synth.received().size();
        EXPECT_TRUE(open(extension, user));
        EXPECT_EQ(answers.messages().mid(shown), boxes);
        EXPECT_EQ(synth.received().size(), heard + asked);
        spoilt.front() = kept;
    }
}

TEST_F(TransferDialogs, AnOutputThatLosesTheLastMessagesFailsTheWindow)
{
    constexpr const char* kLost = "Bulk Data Not All Sent: The MIDI Output Was Lost!";
    editor.port.setDelivery(TMIDIProxyInOut::Delivery::Lost);
    EXPECT_TRUE(open(TransmitMulti, [](QDialog& dialog) { EXPECT_TRUE(closes(dialog)); }));
    EXPECT_EQ(answers.messages(), QStringList{kLost});

    editor.prefs.PQ_setValue(Preference::TransmitInterval, 0);
    EXPECT_TRUE(open(TransmitVoices, [&](QDialog& dialog) {
        click(dialog, "StartButton");
        EXPECT_TRUE(reaches(dialog, kLost));
        EXPECT_TRUE(child<QWidget>(dialog, "StartButton").isVisible());

        // The output recovers while the window is still open, so the second Start has to work
        // without opening the dialog anew.
        editor.port.setDelivery(TMIDIProxyInOut::Delivery::Delivered);
        click(dialog, "StartButton");
        EXPECT_TRUE(reaches(dialog, "Transmit completed successfully"));
        click(dialog, "CloseButton");
    }));
}

TEST_F(TransferDialogs, AFailedMultiReceiveSaysWhyOnceAndTheNextWorks)
{
    ASSERT_TRUE(synth.setMultiByte(0, 77));
    for (const Fault fault : {Fault::BadChecksum, Fault::BadCount, Fault::DropBlock, Fault::Silent}) {
        // Only the silent instrument may run into the timeout. For the other faults the wait never
        // ends, so their message must come from the damaged data itself.
        dialogTimeouts().firstAnswer = fault == Fault::Silent ? kShort : kNever;
        // A new frame must not meet the rest of the one before.
        test::EditorMemory source;
        // The fault is set on the temporary instrument. The rig's own stays sound and keeps its 77
        // for the last receive.
        source.synthesizer().setFault(fault);
        editor.takeInstrumentOf(source);
        runsToItsEnd(ReceiveMulti);
        // Comes before source is destroyed at the end of the pass, so the editor is not left
        // connected to it.
        editor.takeInstrumentOf(editor);
        EXPECT_TRUE(thruIsOn());
    }
    // Four faults give exactly four messages in this order, so a failure reported twice would
    // break the match.
    EXPECT_THAT(answers.messages(), ElementsAre("Bulk Data Checksum Error!", "Bulk Data Byte Count Error!",
                                                "Bulk Data Number Error!", kTimeout));
    dialogTimeouts().firstAnswer = kNever;
    runsToItsEnd(ReceiveMulti);
    EXPECT_EQ(editor.get(kMasterVolume), 77);
}

TEST_F(TransferDialogs, ABankReceiveOutlastsThePlainRetryAndCannotBeClosed)
{
    synth.setFault(Fault::IgnoreSpecialRequests);
    open(ReceiveVoices, [&](QDialog& dialog) {
        // The request's own progress 0 must not start this wait.
        dialogTimeouts().nextProgress = 0ms;
        // With special requests ignored, the receive has to wait this long before its plain retry.
        // That leaves time to try closing the window while the transfer is still running.
        shorten(&TransferTimeouts::specialRequest, 10 * kShort);
        click(dialog, "StartButton");
        dialogTimeouts().nextProgress = kNever;
        EXPECT_TRUE(refusesToClose(dialog));
        EXPECT_TRUE(reaches(dialog, "Receive completed successfully"));
        EXPECT_EQ(percent(dialog), 100);
        click(dialog, "CloseButton");
    });
    EXPECT_TRUE(waitUntil([&] { return thruIsOn(); }));
}

TEST_F(TransferDialogs, ADamagedBankShowsItsErrorAndRestoresThru)
{
    synth.setFault(Fault::BadChecksum);
    open(ReceiveVoices, [&](QDialog& dialog) {
        click(dialog, "StartButton");
        EXPECT_TRUE(reaches(dialog, "Bulk Data Checksum Error!"));
        // Checked while the window is still open, so thru was restored by the failure and not by
        // the closing.
        EXPECT_TRUE(thruIsOn());
        click(dialog, "CloseButton");
    });
}

TEST_F(TransferDialogs, ReportsFromTheMidiThreadNeverWaitAndAreStaleAfterStop)
{
    // With no instrument connected, the only progress is what the test reports itself.
    editor.unplug();
    open(ReceiveVoices, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QProgressBar*>()->text(), "0%") << "an empty bar looks like a text field";
        click(dialog, "StartButton");
        EXPECT_FALSE(thruIsOn());
        reportFromMidiThread({40});
        // The 40 is still queued when Stop is pressed, so it is delivered to a receive that has
        // already ended.
        click(dialog, "StopButton");
        EXPECT_TRUE(thruIsOn());
        // Had the stale report started a wait for further progress, that wait would now expire at
        // once and change the title.
        dialogTimeouts().nextProgress = 0ms;
        EXPECT_FALSE(
            waitUntil([&] { return percent(dialog) != 0 || state(dialog) != "Receiving..."; }, 3 * kShort));

        click(dialog, "StartButton");
        // The same report now belongs to a running receive: the bar goes to 40, the wait of 0ms
        // expires, and the bar keeps its 40 beside the error.
        reportFromMidiThread({40});
        EXPECT_TRUE(reaches(dialog, kTimeout));
        EXPECT_EQ(percent(dialog), 40);
        EXPECT_TRUE(thruIsOn());

        dialogTimeouts().nextProgress = kNever;
        click(dialog, "StartButton");
        // Three reports queued in one go must all be taken, and the final 100 completes the
        // receive.
        reportFromMidiThread({10, 20, 100});
        EXPECT_TRUE(reaches(dialog, "Receive completed successfully"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

TEST_F(TransferDialogs, ThePresetDialogShowsAFailureInPlaceOfItsBarAndIsSkippedOnceItSucceeded)
{
    EXPECT_TRUE(open(ReceivePresets, [&](QDialog& dialog) {
        const auto& status = child<QLabel>(dialog, "Status");
        editor.unplug();
        dialogTimeouts().firstAnswer = kShort;
        click(dialog, "StartButton");
        EXPECT_TRUE(waitUntil([&] { return status.isVisible(); }));
        EXPECT_EQ(status.text(), kTimeout);
        EXPECT_TRUE(thruIsOn());

        // Failure and success happen in one window: with the instrument back, Start must hide the
        // old error at once.
        editor.takeInstrumentOf(editor);
        dialogTimeouts().firstAnswer = kNever;
        click(dialog, "StartButton");
        EXPECT_FALSE(status.isVisible());
        EXPECT_TRUE(waitUntil([&] { return percent(dialog) == 100 && thruIsOn(); }, 4 * kDeadline));
        click(dialog, "CloseButton");
    }));
    // The presets are in memory by now, so open has no window to show and returns false.
    EXPECT_FALSE(open(ReceivePresets));
}

// A total recall ends the receive, and goes on.
TEST_F(TransferDialogs, ThePresetDialogSaysWhenAnotherTransferEndedItsReceive)
{
    open(ReceivePresets, [&](QDialog& dialog) {
        const auto& status = child<QLabel>(dialog, "Status");
        editor.unplug();
        click(dialog, "StartButton");
        // Emitted by hand in place of the other transfer. The window must show its own wording for
        // this code and offer Start again.
        emit memory.bulkRcvErrorOccurred(kBulkEndedByAnother);
        EXPECT_TRUE(waitUntil([&] { return status.isVisible(); }));
        EXPECT_EQ(status.text(), "Stopped by another transfer");
        EXPECT_TRUE(child<QPushButton>(dialog, "StartButton").isVisible());
        click(dialog, "CloseButton");
    });
}

TEST_F(TransferDialogs, ABankTransmissionCanBeStoppedAndStartedAgain)
{
    open(TransmitVoices, [&](QDialog& dialog) {
        // The pause between messages keeps the bank going long enough to be stopped partway.
        editor.prefs.PQ_setValue(Preference::TransmitInterval, 5);
        click(dialog, "StartButton");
        EXPECT_TRUE(waitUntil([&] { return percent(dialog) > 0; }));
        // The first message is the identity request; the two dots stand for the device number,
        // which may be any.
        EXPECT_THAT(editor.port.takeHex().front(), testing::MatchesRegex("F0 7E .. 06 01 F7"));
        EXPECT_TRUE(refusesToClose(dialog));
        click(dialog, "StopButton");
        EXPECT_TRUE(staysSilent(editor.port));
        EXPECT_EQ(state(dialog), "Transmit");
        EXPECT_EQ(percent(dialog), 0);

        editor.prefs.PQ_setValue(Preference::TransmitInterval, 0);
        click(dialog, "StartButton");
        EXPECT_TRUE(reaches(dialog, "Transmit completed successfully"));
        click(dialog, "CloseButton");
    });
}

TEST_F(TransferDialogs, ABankTransmissionEndsWithItsWindow)
{
    editor.prefs.PQ_setValue(Preference::TransmitInterval, 5);
    open(TransmitVoices, [&](QDialog& dialog) {
        click(dialog, "StartButton");
        EXPECT_TRUE(waitUntil([&] { return percent(dialog) > 0; }));
        // Destroys the editor's window in the middle of the transfer. Nothing may use dialog after
        // this.
        window.reset();
    });
    EXPECT_TRUE(staysSilent(editor.port));
}

TEST_F(TransferDialogs, AMonitorDialogNeverWaitsForNothing)
{
    // No voice has been loaded into the edit buffer yet, so the window must not open, nor may a
    // request go out.
    EXPECT_FALSE(open(MonitorEditedVoice));
    EXPECT_TRUE(staysSilent(editor.port));
    runsToItsEnd(MonitorStoredVoice);

    ASSERT_TRUE(memory.loadToEditBuffer(kNormalUser1, 3, false));
    for (const DialogsExtension extension : {MonitorEditedVoice, MonitorStoredVoice}) {
        // Empties the port, so that what is found after the run was sent by this window.
        editor.port.take();
        EXPECT_TRUE(runsToItsEnd(extension));
        EXPECT_FALSE(editor.port.take().empty());
    }
}

} // namespace
} // namespace test
