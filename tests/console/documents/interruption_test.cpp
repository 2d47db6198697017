// What becomes of a running receive when the document is replaced or the host lets go of the editor.

#include "platform/memory_stream.h"
#include "tests/console/service/transfer_fixture.h"
#include "tests/support/dialog_answers.h"
#include "tests/support/edited_editor.h"

namespace {

using test::Sounds;

/// The instrument's answers are handed over by hand, so that a test can act between two of them.
class Interruption : public test::TransferFixture {
protected:
    // Unplugged, the editor's messages stay in its port until a test passes them on. The two
    // values, 11 for the master volume and 77 for the program of part 15, show later whether the
    // instrument's multi has arrived.
    Interruption()
    {
        editor.unplug();
        synth.setMultiByte(0x000000, 11);
        synth.setMultiByte(0x370F02, 77);
    }

    // Passes the editor's requests to the instrument, moves its clock on so that answers spaced
    // out in time are due, and delivers the first half, rounded down: of 5 answers 2 are heard and
    // 3 stay pending.
    void hearHalfOfTheAnswer()
    {
        for (const Bytes& message : editor.port.take())
            synth.receive(message);
        now += std::chrono::hours(1);
        pending = synth.takeAnswers();
        // With at least three answers, one or more is heard and two or more remain, which the test
        // that overwrites pending.at(1) needs.
        ASSERT_GT(pending.size(), 2);
        hear(pending.size() / 2);
    }

    // The count must not exceed the number pending. Messages are erased after the loop because the
    // span looks into the vector, and events are delivered last so that queued reactions have run
    // when this returns.
    void hear(std::size_t count)
    {
        for (const Bytes& message : std::span(pending).first(count))
            editor.api().MAPI_readMIDI(message, false, false);
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(count));
        test::deliverEvents();
    }

    void TearDown() override { EXPECT_THAT(synth.malformed(), testing::IsEmpty()); }

    void hearTheRest() { hear(pending.size()); }
    bool thruIsOn() const { return editor.prefs.host().thru().enabled != 0; }

    test::EditorMemory editor;
    KestraIMemAPIQObject& object = editor.object();
    test::DialogAnswers user;
    // Declared before the instrument, whose clock function reads it.
    instrument::Synthesizer::Time now;
    instrument::Synthesizer synth{[this] { return now; }};
    std::vector<Bytes> pending;
};

// Goes through three kinds of receive and two ways of loading, six rounds in all. The late half of
// the answers must neither change the loaded sounds nor draw a further request from the editor.
TEST_F(Interruption, WhatIsLoadedIsNotMixedWithWhatWasArriving)
{
    test::edit(editor);
    const Sounds saved(editor);
    const QString file = editor.folder.file("song.kpx");
    object.fileSave(file);
    const auto project = makeCom<MemoryStream>();
    ASSERT_EQ(editor.api().MAPI_saveIStream(project.get()), S_OK);

    const std::function<void()> requests[] = {
        [&] { object.requestMultiBulk(); },
        [&] { object.requestUserVoiceBulk(kDrumUser); },
        [&] { editor.api().MAPI_totalRecall(nullptr, false, 0, nullptr); },
    };
    const std::function<void()> loads[] = {
        [&] { object.fileOpen(file, false); },
        [&] { editor.api().MAPI_loadIStream(makeCom<MemoryStream>(project->bytes()).get()); },
    };
    for (const auto& request : requests) {
        for (const auto& load : loads) {
            request();
            hearHalfOfTheAnswer();
            // A modified document would make fileOpen() ask before loading.
            object.setDocDirty(false);
            load();
            // Drops what was sent up to here, so that the check below sees just the reaction to
            // the late answers.
            editor.port.take();
            hearTheRest();
            EXPECT_EQ(Sounds(editor), saved);
            EXPECT_THAT(editor.port.take(), testing::IsEmpty());
            EXPECT_TRUE(thruIsOn());
        }
    }
}

// The counterpart to loading: the receive goes on to its end, because the missing file is refused
// without replacing anything.
TEST_F(Interruption, NeitherSavingNorARefusedFileDisturbsAReceive)
{
    object.requestMultiBulk();
    hearHalfOfTheAnswer();
    object.fileSave(editor.folder.file("song.kpx"));
    object.fileOpen(editor.folder.file("missing.kpx"), false);
    hearTheRest();
    EXPECT_EQ(editor.get(test::kMasterVolume), 11);
    EXPECT_EQ(editor.get(multi::ofPart(15, multi::kProgram)), 77);
    // The values that arrived after the save are not in the saved file.
    EXPECT_TRUE(object.isDocDirty());
}

// getVoiceParameterData() puts the multi aside and resetVoiceParameterData() brings it back. A
// load between the two must make the copy void, or the edited multi would overwrite the loaded
// one.
TEST_F(Interruption, AMultiThatWasPutAsideDoesNotComeBackOverALoadedOne)
{
    const auto project = makeCom<MemoryStream>();
    ASSERT_EQ(editor.api().MAPI_saveIStream(project.get()), S_OK);
    const Bytes saved = editor.multiImage();
    test::edit(editor);

    object.getVoiceParameterData();
    ASSERT_EQ(editor.api().MAPI_loadIStream(makeCom<MemoryStream>(project->bytes()).get()), S_OK);
    object.resetVoiceParameterData();
    EXPECT_EQ(editor.multiImage(), saved);
}

TEST_F(Interruption, ABankThatIsStoppedHalfwayCountsAsAnEdit)
{
    // Gives the first voice a name that the instrument's voice does not have, so that its
    // replacement shows.
    object.setVoiceName(kNormalUser1, 0, "Mine");
    const auto before = editor.bankImage(kNormalUser1);
    object.requestUserVoiceBulk(kNormalUser1);
    // The first voice comes whole and is taken; the stop cuts into the second, which stays as it was.
    hearHalfOfTheAnswer();
    // Completes the first voice, upon which the editor asks for the second; the next call then
    // hears half of that one.
    hearTheRest();
    hearHalfOfTheAnswer();
    object.cancelBulkReceive();

    const auto after = editor.bankImage(kNormalUser1);
    ASSERT_EQ(after.size(), before.size());
    ASSERT_GT(after.size(), 1);
    EXPECT_TRUE(after[0] != before[0]);
    EXPECT_TRUE(after[1] == before[1]);
    EXPECT_TRUE(object.isDocDirty());
    EXPECT_TRUE(object.DSL_documentDirty());
}

TEST_F(Interruption, ABankCountsAsAnEditFromItsFirstWholeVoiceOn)
{
    const struct {
        const char* name;
        std::function<void()> hearSome;
        bool edited;
    } cases[] = {
        {"stopped inside its first voice", [&] { hearHalfOfTheAnswer(); }, false},
        {"refused inside its first voice",
         [&] {
             hearHalfOfTheAnswer();
             // The next message is replaced by a copy of the one before it, so one is heard twice
             // and another is missing, and the voice is refused.
             pending.at(1) = pending.at(0);
             hearTheRest();
         },
         false},
        {"stopped right after its first voice",
         [&] {
             hearHalfOfTheAnswer();
             hearTheRest();
         },
         true},
    };
    for (const auto& [name, hearSome, edited] : cases) {
        SCOPED_TRACE(name);
        // The document's mark and the host's are separate and both are checked, so both start out
        // clear.
        object.setDocDirty(false);
        object.DSL_setDocumentDirty(false);
        object.requestUserVoiceBulk(kNormalUser1);
        hearSome();
        object.cancelBulkReceive();
        test::deliverEvents();
        EXPECT_EQ(object.isDocDirty(), edited);
        EXPECT_EQ(object.DSL_documentDirty(), edited);
    }
}

// The second request goes out without waiting for an answer to the first. The two messages differ
// in their sixth byte, 60 for the multi and 42 for the drum bank.
TEST_F(Interruption, AnotherKindOfRequestReplacesAnUnansweredOne)
{
    object.requestMultiBulk();
    object.requestUserVoiceBulk(kDrumUser);
    EXPECT_THAT(editor.port.takeHex(),
                testing::ElementsAre("F0 7D 20 4B 12 60 00 00 F7", "F0 7D 20 4B 12 42 00 00 F7"));
}

TEST_F(Interruption, MidiThruIsRestoredBeforeTheHostTakesItsPreferencesAway)
{
    for (const int port : {IMemAPI::kInstrumentPort, IMemAPI::kConsolePort}) {
        editor.setDeviceNumber(0);
        object.requestMultiBulk();
        // A receive switches MIDI thru off; unless it did so here, finding it on afterwards would
        // prove nothing.
        ASSERT_FALSE(thruIsOn());
        editor.api().MAPI_associate(nullptr, nullptr, port, nullptr);
        EXPECT_TRUE(thruIsOn()) << port;
    }
}

} // namespace
