// The transfers that the user starts, with the instrument answering on another thread.

#include "console/description/pseudo_addresses.h"
#include "console/description/vce_mem.h"
#include "console/service/bulk_types.h"
#include "tests/console/service/transfer_fixture.h"

namespace {

using namespace std::chrono_literals;
using instrument::Fault;
using std::chrono::steady_clock;
using test::waitUntil;
using testing::ElementsAre;
using testing::IsEmpty;

class Transfers : public test::TransferFixture {
protected:
    Transfers()
    {
        QObject::connect(&object, &KestraIMemAPIQObject::bulkProgressChanged,
                         [this](int percent) { progress.add(percent); });
        QObject::connect(&object, &KestraIMemAPIQObject::bulkRcvErrorOccurred,
                         [this](int code) { errors.add(static_cast<BulkError>(code)); });
    }

    void setInterval(int milliseconds)
    {
        editor.prefs.PQ_setValue(Preference::TransmitInterval, milliseconds);
    }
    bool thruIsOn() const { return editor.prefs.host().thru().enabled != 0; }

    [[nodiscard]] bool completes(int times = 1)
    {
        return waitUntil([&] { return progress.count(100) == times && thruIsOn(); });
    }

    /// The shortest time between two of the next dumps.
    steady_clock::duration shortestGap(std::size_t dumps)
    {
        const auto times = std::make_shared<test::SharedLog<steady_clock::time_point>>();
        editor.port.setCable([times](ByteView) { times->add(steady_clock::now()); });
        EXPECT_TRUE(waitUntil([&] { return times->entries().size() > dumps; }));
        const auto sent = times->entries();
        auto shortest = steady_clock::duration::max();
        for (std::size_t i = 1; i < sent.size(); ++i)
            shortest = std::min(shortest, sent[i] - sent[i - 1]);
        return shortest;
    }

    test::SharedLog<int> progress;
    test::SharedLog<BulkError> errors;
    test::EditorMemory editor;
    KestraIMemAPIQObject& object = editor.object();
    instrument::Synthesizer& synth = editor.synthesizer();
};

TEST_F(Transfers, AReceivedMultiReplacesEveryValueAndRestoresThru)
{
    ASSERT_TRUE(synth.setMultiByte(0x000000, 11));
    ASSERT_TRUE(synth.setMultiByte(0x370302, 77));
    setInterval(30);
    editor.port.take();

    object.requestMultiBulk();
    EXPECT_FALSE(thruIsOn());
    ASSERT_TRUE(completes());

    EXPECT_THAT(editor.port.takeHex(), ElementsAre("F0 7D 20 4B 12 60 00 1E F7"));
    for (const auto& [start, bytes] : synth.multi()) {
        const Address address(start >> 16, start >> 8, 0);
        const auto locked = editor.memory().multiMap().lock();
        const auto place = editor.memory().multiMap().blockTable().findParam(multi::kType, address).value();
        EXPECT_THAT(std::span(place.block->currentImage).subspan(place.position(), bytes.size()),
                    testing::ElementsAreArray(bytes));
    }
    EXPECT_EQ(editor.get(kMasterVolume), 11);
    EXPECT_EQ(editor.prefs.host().thru().hostData, test::HostPreferencesDouble::kInitialThru.hostData);
    EXPECT_TRUE(object.isDocDirty());
    EXPECT_TRUE(object.DSL_documentDirty());
}

TEST_F(Transfers, AnIgnoredSpecialRequestIsRepeatedPlainlyOnce)
{
    shorten(&TransferTimeouts::specialRequest);
    synth.setFault(Fault::IgnoreSpecialRequests);
    object.requestMultiBulk();
    ASSERT_TRUE(completes());
    EXPECT_THAT(editor.port.takeHex(), ElementsAre("F0 7D 20 4B 12 60 00 00 F7", "F0 7D 20 4B 0E 60 00 F7"));
    EXPECT_TRUE(staysSilent(editor.port));
    EXPECT_EQ(progress.count(100), 1);
}

TEST_F(Transfers, AStoppedRequestIsNotRepeated)
{
    shorten(&TransferTimeouts::specialRequest);
    synth.setFault(Fault::Silent);
    object.requestUserVoiceBulk(kDrumUser);
    object.cancelBulkReceive();
    EXPECT_TRUE(thruIsOn());
    EXPECT_TRUE(staysSilent(editor.port));
}

TEST_F(Transfers, AnErrorOfARepeatedRequestArrivesOnce)
{
    synth.setFault(Fault::Silent);
    object.requestMultiBulk();
    synth.setFault(Fault::DropBlock);
    object.requestMultiBulk();
    ASSERT_TRUE(waitUntil([&] { return !errors.entries().empty(); }));
    object.stopBulkRequest();
    EXPECT_THAT(errors.entries(), ElementsAre(BulkError::Number));
    EXPECT_FALSE(object.isDocDirty());
}

TEST_F(Transfers, ReceivedPresetsAreAnnouncedInThePreferences)
{
    object.requestPresetVoiceBulk();
    ASSERT_TRUE(completes());
    EXPECT_TRUE(editor.prefs.PQ_value(Preference::PresetsPresent).toBool());
}

TEST_F(Transfers, ABankFollowsTheIdentityReplyAndComesBackTheSame)
{
    object.setVoiceName(kNormalUser1, 127, "Round trip");
    const auto sent = editor.bankImage(kNormalUser1);
    setInterval(1);
    object.sendUserVoiceBulk(kNormalUser1);
    ASSERT_TRUE(completes());
    const auto messages = editor.port.takeHex();
    EXPECT_EQ(messages.front(), "F0 7E 00 06 01 F7");
    EXPECT_EQ(std::ranges::count_if(
                  messages, [](const auto& text) { return text.starts_with("F0 7D 00 4B 00 00 0F 40"); }),
              128);
    EXPECT_TRUE(std::ranges::is_sorted(progress.entries()));

    object.setVoiceName(kNormalUser1, 127, "Changed");
    object.requestUserVoiceBulk(kNormalUser1);
    ASSERT_TRUE(completes(2));
    EXPECT_EQ(editor.bankImage(kNormalUser1), sent);
}

TEST_F(Transfers, ABankThatADumpCannotCarryEndsInItsErrorAndTheNextGoesOut)
{
    const std::span<std::uint8_t> voice =
        editor.memory().voiceMap().voiceMemory().voiceStorage(kNormalUser1, 127);
    voice.front() |= 0x80;
    object.sendUserVoiceBulk(kNormalUser1);
    ASSERT_TRUE(waitUntil([&] { return !errors.entries().empty() && thruIsOn(); }));
    EXPECT_THAT(errors.entries(), ElementsAre(BulkError::ByteAbove7F));
    EXPECT_TRUE(staysSilent(editor.port));
    EXPECT_THAT(synth.received(), ElementsAre(Bytes{0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7}));

    voice.front() &= 0x7F;
    object.sendUserVoiceBulk(kNormalUser1);
    EXPECT_TRUE(completes());
    EXPECT_THAT(errors.entries(), ElementsAre(BulkError::ByteAbove7F));
}

TEST_F(Transfers, MessagesKeepTheirDistance)
{
    const struct {
        int interval;
        bool identified;
        std::chrono::milliseconds gap;
        bool needsGuiThread;
    } cases[] = {
        {5, true, 5ms, false}, {19, true, 19ms, false}, {20, true, 20ms, true}, {5, false, 15ms, false}};

    editor.unplug();
    for (const auto& [interval, identified, gap, needsGuiThread] : cases) {
        SCOPED_TRACE(gap.count());
        setInterval(interval);
        object.sendUserVoiceBulk(kPluginUser1);
        identified ? object.onRcvIdentityReply() : object.identityReplyTimeOut();

        std::atomic<bool> onGuiThread = false;
        std::atomic<bool> stepped = false;
        editor.port.setCable([&, gui = std::this_thread::get_id()](ByteView) {
            onGuiThread = std::this_thread::get_id() == gui;
            stepped = true;
        });
        EXPECT_TRUE(waitUntil([&] { return stepped.load(); }));
        EXPECT_GE(shortestGap(10), gap);
        EXPECT_EQ(onGuiThread, needsGuiThread);
    }
}

TEST_F(Transfers, ABankGoesOutWhenNobodySaysWhoTheyAre)
{
    shorten(&TransferTimeouts::identityReply);
    synth.setFault(Fault::WrongIdentity);
    object.sendUserVoiceBulk(kPluginUser1);
    EXPECT_GE(shortestGap(5), 15ms);
}

TEST_F(Transfers, ALateIdentityReplyDoesNotStartTheBankAgain)
{
    synth.setFault(Fault::NoIdentity);
    object.sendUserVoiceBulk(kPluginUser1);
    object.identityReplyTimeOut();
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 2; }));
    object.onRcvIdentityReply();
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 6; }));
    EXPECT_EQ(std::ranges::count(synth.received(), synth.received()[1]), 1);
}

TEST_F(Transfers, StoredAndEditedVoicesAreAuditionedWithoutTouchingTheBanks)
{
    const auto bank = synth.patch(instrument::kFirstBankFrame + kDrumUser, 3);
    const auto before = synth.patch(instrument::kDrumVoiceFrame);
    object.setVoiceName(kDrumUser, 3, "Audition");
    object.monitorVoice(kDrumUser, 3);
    ASSERT_TRUE(completes());
    const auto auditioned = synth.patch(instrument::kDrumVoiceFrame);
    EXPECT_TRUE(auditioned != before);

    object.monitorVoice(kDrumUser, 4);
    ASSERT_TRUE(completes(2));
    ASSERT_TRUE(synth.patch(instrument::kDrumVoiceFrame) != auditioned);
    ASSERT_TRUE(object.loadToEditBuffer(kDrumUser, 3, false));
    object.monitorEditBuffVoice(kDrumUser, 3);
    ASSERT_TRUE(completes(3));
    EXPECT_TRUE(synth.patch(instrument::kDrumVoiceFrame) == auditioned);
    EXPECT_TRUE(synth.patch(instrument::kFirstBankFrame + kDrumUser, 3) == bank);
}

TEST_F(Transfers, AMutedPartIsSilencedAgainAfterTheMulti)
{
    editor.set(kMasterVolume, 12);
    object.sendMultiBulk();
    ASSERT_TRUE(completes());
    const auto audible = synth.multi();
    editor.set(pseudo::mute(4), 1);
    const auto muted = synth.multi();
    ASSERT_NE(muted, audible);
    synth.setMultiByte(0x000000, 99);

    object.sendMultiBulk();
    ASSERT_TRUE(completes(2));
    EXPECT_EQ(synth.multi(), muted);

    // The silence must not come back as the part's volume.
    const Bytes edited = editor.multiImage();
    object.requestMultiBulk();
    ASSERT_TRUE(completes(3));
    EXPECT_EQ(editor.multiImage(), edited);
    EXPECT_EQ(editor.get(pseudo::mute(4)), 0);
}

TEST_F(Transfers, AStopEndsTheSendingAndTheNextSendCompletes)
{
    setInterval(2);
    object.sendUserVoiceBulk(kDrumUser);
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 10; }));
    object.stopBulkRequest();
    EXPECT_TRUE(staysSilent(editor.port));
    EXPECT_EQ(progress.count(100), 0);

    // No start is lost on a pacing thread that is just ending, and each run ends with a report of its own.
    for (int run = 1; run <= 30; ++run) {
        object.monitorVoice(kDrumUser, 0);
        object.sendMultiBulk();
        ASSERT_TRUE(completes(run));
    }
}

TEST_F(Transfers, ClosingInMidTransferRestoresThruAndLeavesNothingBehind)
{
    object.requestUserVoiceBulk(kDrumUser);
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 1; }));
    editor.close();
    EXPECT_TRUE(thruIsOn());

    test::EditorMemory sending;
    sending.object().sendUserVoiceBulk(kDrumUser);
    ASSERT_TRUE(waitUntil([&] { return sending.synthesizer().received().size() > 200; }));
    sending.close();
    EXPECT_TRUE(staysSilent(sending.port));
    EXPECT_THAT(errors.entries(), IsEmpty());
}

} // namespace
