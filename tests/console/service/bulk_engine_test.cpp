// The engine against the full-size maps and the simulated instrument, on one thread.

#include "console/description/multi_addresses.h"
#include "console/description/prm_ctrl.h"
#include "console/description/vce_mem.h"
#include "console/service/bulk.h"
#include "console/service/transfer_timeouts.h"
#include "standins/instrument/synthesizer.h"
#include "tests/support/build_folders.h"
#include "tests/support/recording_port.h"
#include "tests/support/temporary_folder.h"

#include <gmock/gmock.h>

#include <random>

namespace {

using instrument::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
namespace wire = instrument::wire;

constexpr int kNormalUser1 = 0;
constexpr int kDrumUser = 2;
constexpr int kPluginUser1 = 3;
constexpr int kFirstPresets = 6;
constexpr int kCurrentDrum = 14;
constexpr Address kMasterVolume{0x00, 0x00, 0x00};

Bytes joined(const instrument::Patch& patch, int frame)
{
    Bytes bytes;
    for (const auto& block : instrument::Memory::blocksOf(frame))
        std::ranges::copy(patch.at(block.address), std::back_inserter(bytes));
    return bytes;
}

Bytes editBuffer(const CPrmCtrl& map)
{
    Bytes bytes;
    for (int block = 0; block < map.blockTable().blockCount(); ++block)
        std::ranges::copy(map.blockImage(block), std::back_inserter(bytes));
    return bytes;
}

/// The edit buffer and every stored voice.
Bytes wholeMemory(const CPrmCtrl& map)
{
    Bytes bytes = editBuffer(map);
    const CVceMem& memory = map.voiceMemory();
    for (int category = 0; category < memory.categoryCount(); ++category) {
        for (int voice = 0; const auto stored = memory.voiceBytes(category, voice); ++voice)
            std::ranges::copy(*stored, std::back_inserter(bytes));
    }
    return bytes;
}

class BulkEngine : public testing::Test {
protected:
    void SetUp() override
    {
        test::copyDefinitionsTo(folder.path());
        open(multi, CPrmCtrl::Kind::Multi);
        open(voices, CPrmCtrl::Kind::Voice);
        multi.linkVoiceMap(voices);
    }

    void TearDown() override { EXPECT_THAT(synth.malformed(), IsEmpty()); }

    void open(CPrmCtrl& map, CPrmCtrl::Kind kind)
    {
        ASSERT_TRUE(map.open(kind, folder.file("")));
        map.setMidiOut(&port, CPrmCtrl::kInstrumentOutput);
        const CBulk* engine = &map.bulk();
        QObject::connect(engine, &CBulk::bulkRcvErrorOccurred,
                         [this](int code) { errors.push_back(static_cast<BulkError>(code)); });
        QObject::connect(engine, &CBulk::bulkRcvProgressChanged,
                         [this](int percent) { ends += percent == kTransferComplete; });
    }

    /// Loads the multi map again, with the first of each text in its definition replaced.
    void redefineMulti(std::initializer_list<std::pair<std::string_view, std::string_view>> changes)
    {
        constexpr const char* kFile = "KVEDITOR/Marlo/QuillonMARLO.tpm";
        std::string definition = folder.read(kFile);
        for (const auto& [from, to] : changes)
            definition.replace(definition.find(from), from.size(), to);
        // A path is parsed only once.
        const test::TemporaryFolder other;
        other.write(kFile, definition);
        std::filesystem::copy(folder.path(), other.path(),
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::skip_existing);
        ASSERT_TRUE(multi.open(CPrmCtrl::Kind::Multi, other.file("")));
    }

    void hear(ByteView message)
    {
        multi.bulk().receive(message);
        voices.bulk().receive(message);
    }

    /// Hands the instrument what the editor has sent, and returns its answers.
    std::vector<Bytes> answers()
    {
        for (const Bytes& message : port.take())
            synth.receive(message);
        now += std::chrono::hours(1);
        return synth.takeAnswers();
    }

    /// The instrument's next answer is changed before the editor hears it.
    void exchangeSpoilt(const std::function<void(std::vector<Bytes>&)>& spoil)
    {
        auto frame = answers();
        spoil(frame);
        for (const Bytes& message : frame)
            hear(message);
        exchange();
    }

    std::pair<Bytes, Bytes> wholeMemory() const { return {::wholeMemory(multi), ::wholeMemory(voices)}; }

    void exchange()
    {
        for (auto batch = answers(); !batch.empty(); batch = answers()) {
            for (const Bytes& message : batch)
                hear(message);
        }
    }

    void sendAll()
    {
        while (voices.bulk().sendNext()) {
        }
        exchange();
    }

    Bytes stored(int category, int voice) const
    {
        const ByteView bytes = voices.voiceBytes(category, voice).value();
        return {bytes.begin(), bytes.end()};
    }

    Bytes played(int frame, int voice = 0) const { return joined(synth.patch(frame, voice), frame); }
    Bytes playedInBank(int category, int voice) const
    {
        return played(instrument::kFirstBankFrame + category, voice);
    }

    test::TemporaryFolder folder;
    test::RecordingPort port;
    CPrmCtrl voices;
    CPrmCtrl multi;
    instrument::Synthesizer::Time now;
    instrument::Synthesizer synth{[this] { return now; }};
    std::vector<BulkError> errors;
    int ends = 0;
};

TEST_F(BulkEngine, ADamagedMultiIsReportedOnceAndChangesNothing)
{
    const struct {
        Fault fault;
        BulkError error;
    } cases[] = {
        {Fault::BadChecksum, BulkError::Checksum},
        {Fault::BadCount, BulkError::ByteCount},
        {Fault::ShortBlock, BulkError::ByteCount},
        {Fault::DropBlock, BulkError::Number},
    };
    ASSERT_TRUE(synth.setMultiByte(0x000000, 11));
    const Bytes before = editBuffer(multi);
    for (const auto& [fault, error] : cases) {
        synth.setFault(fault);
        multi.bulk().requestMulti(kPlainRequest);
        exchange();
        EXPECT_THAT(std::exchange(errors, {}), ElementsAre(error));
        EXPECT_EQ(editBuffer(multi), before);
    }
    EXPECT_EQ(ends, 0);

    synth.setFault(Fault::None);
    multi.bulk().requestMulti(kPlainRequest);
    exchange();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(multi.readParamBytes(0, kMasterVolume), Bytes{11});
}

TEST_F(BulkEngine, AFrameIsTakenOnlyWithEachOfItsBlocksOnce)
{
    // Messages 0 and the last are the header and the footer.
    using Frame = std::vector<Bytes>;
    const auto blockOf = [this](std::uint8_t frame, int block) {
        const instrument::model::Address address = instrument::Memory::blocksOf(frame)[block].address;
        return wire::dump(0, address, synth.patch(frame).at(address));
    };
    const struct {
        const char* name;
        std::function<void()> request;
        std::function<bool()> tookAll;
        Bytes ofAnotherFrame;
    } frames[] = {
        {"the multi", [this] { multi.bulk().requestMulti(kPlainRequest); },
         [this] {
             const ByteView taken = multi.voiceBytes(multi::kCategory, multi::kVoice).value();
             return std::ranges::equal(taken, played(instrument::kMultiFrame));
         },
         blockOf(instrument::kPluginVoiceFrame, 2)},
        {"a voice", [this] { voices.bulk().requestUserBank(kPluginUser1, kPlainRequest); },
         [this] { return stored(kPluginUser1, 0) == playedInBank(kPluginUser1, 0); },
         blockOf(instrument::kMultiFrame, 2)},
    };
    const struct {
        const char* name;
        std::function<void(Frame&, const Bytes& ofAnotherFrame)> spoil;
        std::optional<BulkError> error;
    } cases[] = {
        {"a block again in place of the next", [](Frame& frame, auto&) { frame[3] = frame[2]; },
         BulkError::Number},
        {"a block of another frame in place of one", [](Frame& frame, auto& other) { frame[3] = other; },
         BulkError::Number},
        {"a block missing", [](Frame& frame, auto&) { frame.erase(frame.begin() + 3); }, BulkError::Number},
        {"two blocks in another order", [](Frame& frame, auto&) { std::swap(frame[2], frame[3]); }, {}},
    };
    // The instrument holds other bytes than the editor, so that a block taken would show.
    ASSERT_TRUE(synth.setMultiByte(0x000000, 11));
    ASSERT_NE(stored(kPluginUser1, 0), playedInBank(kPluginUser1, 0));

    for (const auto& [frame, request, tookAll, ofAnotherFrame] : frames) {
        const auto before = wholeMemory();
        for (const auto& [name, spoil, error] : cases) {
            SCOPED_TRACE(std::string(frame) + " with " + name);
            const int endsBefore = ends;
            request();
            exchangeSpoilt([&](Frame& answer) { spoil(answer, ofAnotherFrame); });
            if (error) {
                EXPECT_THAT(std::exchange(errors, {}), ElementsAre(*error));
                EXPECT_EQ(ends, endsBefore);
                EXPECT_TRUE(wholeMemory() == before);
            } else {
                EXPECT_THAT(errors, IsEmpty());
                EXPECT_EQ(ends, endsBefore + 1);
                EXPECT_TRUE(tookAll());
            }
        }
    }
}

TEST_F(BulkEngine, TheRestOfARefusedFrameDoesNotSpoilTheNextRequest)
{
    ASSERT_TRUE(synth.setMultiByte(0x000000, 11));
    multi.bulk().requestMulti(kPlainRequest);
    std::vector<Bytes> refused = answers();
    refused[3] = refused[2];
    for (const Bytes& message : std::span(refused).first(4))
        hear(message);
    ASSERT_THAT(std::exchange(errors, {}), ElementsAre(BulkError::Number));

    // Asked again before the instrument is done with the frame, whose footer then comes first.
    multi.bulk().requestMulti(kPlainRequest);
    const std::vector<Bytes> again = answers();
    for (const Bytes& message : std::span(refused).subspan(4))
        hear(message);
    for (const Bytes& message : again)
        hear(message);
    exchange();
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(multi.readParamBytes(0, kMasterVolume), Bytes{11});
}

TEST_F(BulkEngine, ABankThatFailsInsideAVoiceKeepsTheWholeVoicesBeforeIt)
{
    constexpr int kFailing = 4;
    const Bytes unreceived = stored(kNormalUser1, kFailing);
    ASSERT_NE(unreceived, playedInBank(kNormalUser1, kFailing));

    voices.bulk().requestUserBank(kNormalUser1, kPlainRequest);
    for (int voice = 0; voice < kFailing; ++voice) {
        for (const Bytes& message : answers())
            hear(message);
    }
    // The fifth block of the voice, after its header, arrives with a wrong sum.
    exchangeSpoilt([](std::vector<Bytes>& frame) { frame.at(5).rbegin()[1] ^= 1; });
    EXPECT_THAT(errors, ElementsAre(BulkError::Checksum));
    for (int voice = 0; voice < kFailing; ++voice)
        EXPECT_EQ(stored(kNormalUser1, voice), playedInBank(kNormalUser1, voice)) << voice;
    EXPECT_EQ(stored(kNormalUser1, kFailing), unreceived);
}

TEST_F(BulkEngine, ADumpCarriesDataBytesAndMayBeInterleavedByRealTimeOnes)
{
    // F0 7D 0n 4B, the byte count, the address, then the data.
    constexpr std::ptrdiff_t kFirstDataByte = 9;
    const auto dumpOf = [](std::vector<Bytes>& frame, const Address& address) -> Bytes& {
        return *std::ranges::find_if(frame, [&](const Bytes& message) {
            return message.size() > kFirstDataByte && Address(ByteView(message).subspan(6, 3)) == address;
        });
    };
    const Bytes before = editBuffer(multi);

    // Bit 7 is set in a byte that has its other bits from the instrument, so the seven-bit checksum still
    // fits.
    for (const std::uint8_t spoilt : {0x80, 0x9F, 0xC0, 0xF0}) {
        ASSERT_TRUE(synth.setMultiByte(0x000000, spoilt & 0x7F));
        multi.bulk().requestMulti(kPlainRequest);
        auto frame = answers();
        dumpOf(frame, kMasterVolume)[kFirstDataByte] |= 0x80;
        for (const Bytes& message : frame)
            hear(message);
        exchange();
        EXPECT_THAT(std::exchange(errors, {}), ElementsAre(BulkError::Checksum)) << int{spoilt};
        EXPECT_EQ(editBuffer(multi), before) << int{spoilt};
    }
    EXPECT_EQ(ends, 0);

    for (const std::uint8_t realTime : {0xF8, 0xFE}) {
        ASSERT_TRUE(synth.setMultiByte(0x000000, realTime & 0x7F));
        multi.bulk().requestMulti(kPlainRequest);
        auto frame = answers();
        Bytes& dump = dumpOf(frame, kMasterVolume);
        dump.insert(dump.begin() + kFirstDataByte + 1, realTime);
        dump.insert(dump.begin() + kFirstDataByte, realTime);
        for (const Bytes& message : frame)
            hear(message);
        exchange();
        EXPECT_THAT(std::exchange(errors, {}), IsEmpty()) << int{realTime};
        EXPECT_EQ(multi.readParamBytes(0, kMasterVolume), Bytes{static_cast<std::uint8_t>(realTime & 0x7F)});
    }
    EXPECT_EQ(ends, 2);

    const Bytes withRealTime = editBuffer(multi);
    multi.bulk().requestMulti(kPlainRequest);
    exchange();
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(editBuffer(multi), withRealTime);
}

TEST_F(BulkEngine, CutAndRandomMessagesDoNoHarm)
{
    ASSERT_TRUE(synth.setMultiByte(0x000000, 11));
    const Bytes before = editBuffer(multi);
    multi.bulk().requestMulti(kPlainRequest);
    const auto frame = answers();
    for (const Bytes& message : frame) {
        for (std::size_t length = 0; length < message.size(); ++length)
            hear(Bytes(message.begin(), message.begin() + length));
    }
    EXPECT_THAT(errors, IsEmpty());

    std::mt19937 random(1); // A fixed seed, so that a failure can be repeated.
    for (int round = 0; round < 2000; ++round) {
        multi.bulk().requestMulti(kPlainRequest);
        hear(frame.front());
        Bytes noise(frame[1].begin(), frame[1].begin() + random() % 10);
        std::generate_n(std::back_inserter(noise), random() % 20, [&] { return random(); });
        noise.push_back(0xF7);
        hear(noise);
    }
    EXPECT_EQ(editBuffer(multi), before);

    port.take();
    multi.bulk().requestMulti(kPlainRequest);
    exchange();
    EXPECT_EQ(ends, 1);
}

TEST_F(BulkEngine, OnlyRequestedDumpsOfThisDeviceCount)
{
    ASSERT_TRUE(synth.setMultiByte(0x000000, 11));
    const Bytes before = editBuffer(multi);
    multi.bulk().requestMulti(kPlainRequest);
    const auto frame = answers();
    for (const std::uint8_t device : {0x01, 0x10, 0x7F}) {
        for (Bytes message : frame) {
            message[2] = device;
            hear(message);
        }
    }
    multi.bulk().stopBulk();
    for (const Bytes& message : frame)
        hear(message);
    EXPECT_EQ(editBuffer(multi), before);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(BulkEngine, AnIdentityReplyMustBeAMarlosForThisDeviceOrAny)
{
    int replies = 0;
    QObject::connect(&voices.bulk(), &CBulk::identityReplyRecieved, [&] { return ++replies; });
    voices.setDeviceNumber(3);
    Bytes reply = wire::identityReply(3);
    hear(reply);
    reply[2] = 0x7F;
    hear(reply);
    EXPECT_EQ(replies, 2);

    for (std::size_t i = 0; i < reply.size(); ++i) {
        Bytes other = reply;
        other[i] ^= 1;
        hear(other);
    }
    EXPECT_EQ(replies, 2);
}

TEST_F(BulkEngine, RepeatedFramesNeitherEndABankEarlyNorLoseItsLastVoice)
{
    voices.setVoiceName(kPluginUser1, 63, "Stale");
    synth.setFault(Fault::RepeatFrame);
    voices.bulk().requestUserBank(kPluginUser1, 5);
    exchange();
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_EQ(synth.received().size(), 64);
    for (int voice = 0; voice < 64; ++voice)
        ASSERT_EQ(stored(kPluginUser1, voice), playedInBank(kPluginUser1, voice)) << voice;
}

TEST_F(BulkEngine, TheLastVoiceOfABankStillReportsProgress)
{
    // A drum voice at a slow pace takes longer than a recall's watchdog waits.
    setTransferTimeouts({.progressPeriod = {}});
    int reports = 0;
    QObject::connect(&voices.bulk(), &CBulk::bulkRcvProgressChanged, [&] { ++reports; });
    voices.bulk().requestUserBank(kPluginUser1, kPlainRequest);
    for (int voice = 0; voice < 63; ++voice) {
        for (const Bytes& message : answers())
            hear(message);
    }
    const int before = reports;
    hear(answers().front());
    EXPECT_GT(reports, before);
    setTransferTimeouts({});
}

TEST_F(BulkEngine, ReceivedPresetsAreCachedForTheNextStart)
{
    voices.bulk().requestPresetVoices(0, kPlainRequest);
    exchange();
    EXPECT_EQ(ends, 1);

    CPrmCtrl next;
    ASSERT_TRUE(next.open(CPrmCtrl::Kind::Voice, folder.file("")));
    EXPECT_TRUE(next.presetsPresent());
    EXPECT_THAT(next.voiceBytes(kFirstPresets, 127).value(),
                testing::ElementsAreArray(playedInBank(kFirstPresets, 127)));
}

TEST_F(BulkEngine, TheCurrentVoiceGoesBothWays)
{
    synth.editVoice(instrument::kDrumVoiceFrame);
    voices.bulk().requestCurrentVoice(30);
    exchange();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(test::hexText(synth.received().front()), "F0 7D 20 4B 12 0F 00 1E F7");
    EXPECT_EQ(voices.editBufferSource().type, 1);
    Bytes edited;
    ASSERT_TRUE(voices.voiceMemory().editBufferImage(kCurrentDrum, edited));
    EXPECT_EQ(edited, played(instrument::kDrumVoiceFrame));

    voices.setVoiceName(kDrumUser, 4, "Edited");
    voices.loadVoiceToEditBuffer(kDrumUser, 4);
    voices.bulk().buildCurrentVoiceDump(1, false, kDrumUser);
    sendAll();
    EXPECT_EQ(played(instrument::kDrumVoiceFrame), stored(kDrumUser, 4));
}

TEST_F(BulkEngine, AnAuditionReachesTheInstrumentsEditBuffer)
{
    voices.setVoiceName(kNormalUser1, 9, "Stored");
    voices.bulk().buildMemoryDump(kNormalUser1, 9);
    sendAll();
    EXPECT_EQ(played(instrument::kNormalVoiceFrame), stored(kNormalUser1, 9));

    const Bytes imported = playedInBank(kFirstPresets, 20);
    voices.bulk().buildImportVoiceDump({imported, 0}, kNormalUser1);
    sendAll();
    EXPECT_EQ(played(instrument::kNormalVoiceFrame), imported);

    // A cut voice gets no footer, so the instrument drops it.
    const Bytes other = stored(kNormalUser1, 9);
    voices.bulk().buildImportVoiceDump({ByteView(other).first(other.size() - 1), 0}, kNormalUser1);
    sendAll();
    EXPECT_EQ(played(instrument::kNormalVoiceFrame), imported);
}

TEST_F(BulkEngine, AnUnframedBlockAddsToTheFrameBeforeIt)
{
    redefineMulti({{"name=Multi\r\nsize=1", "name=Multi\r\nsize=2\r\n1=0,000000,000000,000000,0"}});
    multi.bulk().requestMulti(kPlainRequest);
    for (const Bytes& message : answers())
        hear(message);
    EXPECT_THAT(port.takeHex(), ElementsAre("F0 7D 20 4B 00 00 00 F7"));
    EXPECT_EQ(ends, 0);

    const Bytes block(multi.blockTable().blockOfAddress(0, kMasterVolume)->lineCount, 33);
    hear(CMidiCtrl(multi).buildBulkDump(0, kMasterVolume, block));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(multi.readParamBytes(0, kMasterVolume), Bytes{33});
}

TEST_F(BulkEngine, ADefinitionMayReplaceTheFrameByParameterChanges)
{
    redefineMulti(
        {{"[EditBuffSelPrmChngList]\r\nsize=0", "[Select]\r\nwaitTime=0\r\nsize=1\r\n0=0,370002,1,05\r\n"
                                                "[EditBuffSelPrmChngList]\r\nsize=1\r\n0=Select"},
         {"[Dump current multi]", "[Dump current multi]\r\nBulkControlSend=0\r\nParameterChangeSize=1"},
         {"\r\n\r\n[Select]", "\r\n0=0,370302,370302,370302\r\n[Select]"}});
    multi.bulk().sendMulti();
    while (multi.bulk().sendNext()) {
    }
    const auto sent = port.takeHex();
    ASSERT_GE(sent.size(), 1 + 32 + 1);
    EXPECT_EQ(sent[0], "F0 7D 10 4B 37 00 02 05 F7");
    EXPECT_THAT(sent[33], testing::StartsWith("F0 7D 10 4B 37 03 02"));
}

TEST_F(BulkEngine, WhatDoesNotExistStartsNothing)
{
    CBulk& engine = voices.bulk();
    for (const int index : {-1, 999}) {
        engine.requestUserBank(index, kPlainRequest);
        engine.requestPresetVoices(index, kPlainRequest);
        engine.buildUserBankDump(index);
        engine.buildMemoryDump(index, 0);
        engine.buildMemoryDump(kNormalUser1, index);
        engine.buildCurrentVoiceDump(index, false, kNormalUser1);
    }
    EXPECT_EQ(engine.state(), BulkState::BulkIdle);
    EXPECT_THAT(port.take(), IsEmpty());
}

TEST_F(BulkEngine, AnImageThatADumpCannotCarryIsNotSentAtAll)
{
    const auto sendMulti = [this] {
        multi.storeEditBuffer(multi::kCategory, multi::kVoice);
        multi.bulk().sendMulti();
    };
    const auto sendGroup = [this] {
        voices.bulk().sendMultipleHeader();
        voices.bulk().buildUserBankDump(kPluginUser1);
        voices.bulk().buildUserBankDump(kNormalUser1);
        voices.bulk().sendMultipleFooter();
    };
    const struct {
        std::span<std::uint8_t> spoilt;
        std::function<void()> send;
    } cases[] = {
        {multi.paramBytes(0, kMasterVolume), sendMulti},
        {voices.voiceMemory().voiceStorage(kNormalUser1, 127),
         [this] { voices.bulk().buildUserBankDump(kNormalUser1); }},
        {voices.voiceMemory().voiceStorage(kNormalUser1, 127), sendGroup},
    };
    std::vector<BulkError> refused;
    for (const CBulk* engine : {&multi.bulk(), &voices.bulk()}) {
        QObject::connect(engine, &CBulk::bulkSendErrorOccurred,
                         [&](int code) { refused.push_back(static_cast<BulkError>(code)); });
    }

    for (const auto& [spoilt, send] : cases) {
        const std::uint8_t kept = std::exchange(spoilt.front(), 0x80);
        send();
        EXPECT_THAT(std::exchange(refused, {}), ElementsAre(BulkError::ByteAbove7F));
        EXPECT_THAT(port.take(), IsEmpty());
        EXPECT_EQ(multi.bulk().state(), BulkState::BulkIdle);
        EXPECT_EQ(voices.bulk().state(), BulkState::BulkIdle);

        spoilt.front() = kept;
        send();
        EXPECT_THAT(refused, IsEmpty());
        EXPECT_THAT(port.take(), testing::Not(IsEmpty()));
        multi.bulk().clearQueue();
        voices.bulk().clearQueue();
        multi.bulk().sendNext();
        voices.bulk().sendNext();
        port.take();
    }
}

TEST_F(BulkEngine, ATransmissionThatItsOutputFailsEndsInAnErrorAndNeverCompletes)
{
    using Delivery = TMIDIProxyInOut::Delivery;
    constexpr std::size_t kNoRefusal = 0;
    const struct {
        std::size_t refusedFrom; ///< Counting the messages from 1.
        std::size_t lostFrom;    ///< From when the output says that it has lost one.
        Delivery atTheEnd;
    } cases[] = {
        {1, kNoRefusal, Delivery::Delivered},        {1000, kNoRefusal, Delivery::Delivered},
        {kNoRefusal, 1000, Delivery::Lost},          {kNoRefusal, kNoRefusal, Delivery::Lost},
        {kNoRefusal, kNoRefusal, Delivery::Pending}, // for longer than the wait
    };
    TransferTimeouts timeouts;
    timeouts.deliveryWait = std::chrono::milliseconds(50);
    setTransferTimeouts(timeouts);

    CBulk& engine = voices.bulk();
    std::vector<BulkError> failures;
    std::vector<int> reports;
    const auto follow = [&] {
        QObject::connect(&engine, &CBulk::bulkSendErrorOccurred,
                         [&](int code) { failures.push_back(static_cast<BulkError>(code)); });
        QObject::connect(&engine, &CBulk::bulkSendProgressChanged,
                         [&](int percent, int) { reports.push_back(percent); });
    };
    for (const auto& [refusedFrom, lostFrom, atTheEnd] : cases) {
        const auto from = [](std::size_t first, std::size_t message) {
            return first != kNoRefusal && message >= first;
        };
        follow();
        port.setDelivery(atTheEnd == Delivery::Lost ? Delivery::Delivered : atTheEnd);
        port.refuse(from(refusedFrom, 1));
        engine.buildUserBankDump(kNormalUser1);
        std::size_t next = 2;
        for (;; ++next) {
            port.refuse(from(refusedFrom, next));
            if (from(lostFrom, next - 1))
                port.setDelivery(Delivery::Lost);
            if (!engine.sendNext())
                break;
            if (engine.awaitsDelivery())
                port.setDelivery(atTheEnd);
        }

        EXPECT_THAT(std::exchange(failures, {}), ElementsAre(BulkError::OutputLost)) << refusedFrom;
        // A loss during the run ends it at once.
        if (refusedFrom != kNoRefusal || lostFrom != kNoRefusal) {
            EXPECT_LE(next, std::max(refusedFrom, lostFrom) + 1) << refusedFrom << ' ' << lostFrom;
        }
        EXPECT_THAT(std::exchange(reports, {}), testing::Not(testing::Contains(kTransferComplete)));
        EXPECT_EQ(engine.state(), BulkState::BulkIdle);
        EXPECT_FALSE(engine.awaitsDelivery());
        engine.stopBulk();
        port.refuse(false);
        port.take();
    }

    // The next one runs to its end.
    follow();
    port.setDelivery(Delivery::Delivered);
    engine.buildUserBankDump(kNormalUser1);
    sendAll();
    EXPECT_THAT(failures, IsEmpty());
    EXPECT_EQ(reports.back(), kTransferComplete);
    EXPECT_EQ(playedInBank(kNormalUser1, 127), stored(kNormalUser1, 127));
    setTransferTimeouts({});
}

TEST_F(BulkEngine, ATransmissionCompletesOnlyOnceItsLastMessageHasGoneOut)
{
    using Delivery = TMIDIProxyInOut::Delivery;
    std::vector<int> reports;
    QObject::connect(&multi.bulk(), &CBulk::bulkSendProgressChanged,
                     [&](int percent, int) { reports.push_back(percent); });
    port.setDelivery(Delivery::Pending);
    multi.storeEditBuffer(multi::kCategory, multi::kVoice);
    multi.bulk().sendMulti();
    while (!multi.bulk().awaitsDelivery())
        ASSERT_TRUE(multi.bulk().sendNext());
    // The parts are silenced again as the editor has them before the account is awaited, so that it holds
    // those messages too.
    const std::vector<Bytes> handedOver = port.take();
    ASSERT_FALSE(handedOver.empty());
    EXPECT_EQ(wire::parse(handedOver.back(), 0).kind, wire::Message::Kind::ParameterChange);

    for (int ask = 0; ask < 3; ++ask)
        EXPECT_TRUE(multi.bulk().sendNext());
    EXPECT_THAT(reports, testing::Not(testing::Contains(kTransferComplete)));
    EXPECT_THAT(port.take(), IsEmpty());

    port.setDelivery(Delivery::Delivered);
    EXPECT_FALSE(multi.bulk().sendNext());
    EXPECT_EQ(reports.back(), kTransferComplete);
    EXPECT_THAT(port.take(), IsEmpty());
}

TEST_F(BulkEngine, SeveralBanksGoOutInOneFrame)
{
    std::vector<std::pair<int, int>> reports;
    CBulk& engine = voices.bulk();
    QObject::connect(&engine, &CBulk::bulkSendProgressChanged,
                     [&](int percent, int part) { reports.emplace_back(percent, part); });
    engine.sendMultipleHeader();
    engine.buildUserBankDump(kNormalUser1);
    engine.buildUserBankDump(kPluginUser1);
    EXPECT_THAT(port.take(), IsEmpty());
    engine.sendMultipleFooter();
    sendAll();

    const auto sent = synth.received();
    EXPECT_EQ(sent.size(), 2 + 128 * (25 + 2) + 64 * (10 + 2));
    EXPECT_EQ(sent.front(), wire::dump(0, 0x0E7000, {}));
    EXPECT_EQ(sent.back(), wire::dump(0, 0x0F7000, {}));
    EXPECT_TRUE(std::ranges::is_sorted(reports));
    EXPECT_THAT(std::span(reports).last(2), ElementsAre(std::pair(99, 0), std::pair(100, 2)));
}

TEST(BulkAddresses, ARangeInTwoBytesIsWalkedOneByteAtATime)
{
    const BulkAddressItem item{0, {0x40, 0, 0}, {0x40, 0, 0}, {0x40, 1, 2}};
    const auto at = [](int mid, int low) { return Address(0x40, mid, low); };
    EXPECT_THAT(requestAddresses(item), ElementsAre(at(0, 0), at(0, 1), at(0, 2), at(0, 0), at(1, 0)));
    EXPECT_EQ(expectedRequests(item), 6);
    EXPECT_THAT(dumpAddresses(item.base, item.low, item.high),
                ElementsAre(at(0, 0), at(0, 1), at(0, 2), at(0, 2), at(1, 2)));
}

} // namespace
