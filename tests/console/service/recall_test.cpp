// The total recall, called as a host calls it: from a thread of its own.

#include "console/description/conversions.h"
#include "platform/halyard/progress_handler.h"
#include "platform/task_memory.h"
#include "platform/wide_text.h"
#include "tests/console/service/transfer_fixture.h"

#include <future>

namespace {

using namespace std::chrono_literals;
using instrument::Fault;
using test::waitUntil;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr bool kUpload = true;
constexpr bool kDownload = false;
// The mask has one bit for each feature that follows All in the list: 1 is the multi, 2 and 4 the
// normal banks, 8 the drums. So 6 = 2 + 4 means both normal banks, and 0 means everything.
constexpr unsigned kAll = 0;
constexpr unsigned kMulti = 1;
constexpr unsigned kNormalBanks = 6;
constexpr unsigned kDrums = 8;

using Report = std::pair<int, std::string>;

// Reports may arrive on another thread than the one that reads them, hence the shared logs.
// onReport has no lock and has to be set before a recall starts.
class ProgressWindow final : public ComObject<IHxClientProgressHandler> {
public:
    HRESULT progress(std::uint32_t, std::uint32_t done, std::uint32_t, const wchar_t* text) override
    {
        reports.add({done, toUtf8(text)});
        if (onReport)
            onReport();
        return S_OK;
    }

    // Any result is logged, yet the tests expect an empty log after a success, so the recall has
    // to call this for failures only.
    HRESULT completed(std::uint32_t, HRESULT result) override
    {
        failures.add(result);
        return S_OK;
    }

    // Each entries() is a fresh copy, but the log only grows, so once found filled it cannot be
    // empty at the second look.
    Report last() const { return reports.entries().empty() ? Report() : reports.entries().back(); }

    test::SharedLog<Report> reports;
    test::SharedLog<HRESULT> failures;
    std::function<void()> onReport;
};

class Recall : public test::TransferFixture {
protected:
    // The thread shares ownership of the window but holds the editor's interface by reference, so
    // the target must outlive the call.
    std::future<HRESULT> begin(test::EditorMemory& target, bool upload, unsigned features)
    {
        return std::async(std::launch::async, [&api = target.api(), upload, features, handler = window] {
            return api.MAPI_totalRecall(nullptr, upload, features, handler.get());
        });
    }

    HRESULT resultOf(std::future<HRESULT> call)
    {
        // Polls instead of blocking in get(), as this thread has to keep running its events for
        // the transfer to advance. It aborts on failure because the destructor of a future from
        // std::async waits for its thread, and would hang the test.
        if (!waitUntil([&] { return call.wait_for(0s) == std::future_status::ready; }, 4 * test::kDeadline)) {
            ADD_FAILURE() << "the caller is still waiting";
            std::abort();
        }
        return call.get();
    }

    HRESULT recall(bool upload, unsigned features) { return resultOf(begin(editor, upload, features)); }

    std::future<HRESULT> beginSlowUpload()
    {
        editor.prefs.PQ_setValue(Preference::TransmitInterval, 5);
        // Counted before the call begins, since the window may hold reports of earlier recalls. A
        // new one proves that this transfer is under way.
        const int reports = static_cast<int>(window->reports.entries().size());
        auto call = begin(editor, kUpload, kDrums);
        EXPECT_TRUE(waitUntil([&] { return std::ssize(window->reports.entries()) > reports; }));
        return call;
    }

    // Declared before the editor, so that the editor is destroyed first and its handler is still
    // there until then.
    ComPtr<ProgressWindow> window = makeCom<ProgressWindow>();
    test::EditorMemory editor;
    instrument::Synthesizer& synth = editor.synthesizer();
};

TEST_F(Recall, AnUploadAndADownloadCarryEverythingToASecondEditor)
{
    // The edits are made unplugged, so it is the upload that has to bring them to the instrument.
    // They touch the first voice of one bank and the last of others, where a count that is off by
    // one would show.
    editor.unplug();
    editor.set(kMasterVolume, 12);
    editor.set(multi::ofPart(15, multi::kProgram), 33);
    editor.object().setVoiceName(kNormalUser1, 0, "First");
    editor.object().setVoiceName(kNormalUser2, 127, "Middle");
    editor.object().setVoiceName(kDrumUser, 31, "Last");
    editor.takeInstrumentOf(editor);

    EXPECT_EQ(recall(kUpload, kAll), S_OK);
    EXPECT_EQ(window->last(), Report(100, "Completed upload of All"));
    EXPECT_EQ(window->reports.count({50, "Uploading Multi"}), 1);
    EXPECT_TRUE(editor.object().DSL_documentDirty());

    test::EditorMemory second;
    second.takeInstrumentOf(editor);
    EXPECT_EQ(resultOf(begin(second, kDownload, kAll)), S_OK);
    EXPECT_EQ(window->last(), Report(100, "Completed download of All"));
    EXPECT_THAT(window->failures.entries(), IsEmpty());

    EXPECT_EQ(second.multiImage(), editor.multiImage());
    for (const int bank : {kNormalUser1, kNormalUser2, kDrumUser})
        EXPECT_TRUE(second.bankImage(bank) == editor.bankImage(bank)) << bank;
    EXPECT_TRUE(second.object().isDocDirty());
    EXPECT_TRUE(second.object().DSL_documentDirty());
}

TEST_F(Recall, TheMaskSelectsFromTheFeatureList)
{
    // The callee allocates this string, and the caller frees it with CoTaskMemFree. The other
    // outputs may be null.
    wchar_t* names = nullptr;
    ASSERT_EQ(editor.api().MAPI_recallFeatureSet(nullptr, &names, nullptr, nullptr, nullptr), S_OK);
    EXPECT_STREQ(names, L"All;Multi;Normal User 1;Normal User 2;Drum User");
    CoTaskMemFree(names);

    recall(kUpload, kNormalBanks);
    EXPECT_EQ(window->last(), Report(100, "Completed upload of Normal User 1, Normal User 2"));
    // Two banks of 128 voices at 27 messages each make 6912, and 3 more make 6915.
    EXPECT_EQ(editor.port.take().size(), 1 + 2 + 256 * (25 + 2));
    EXPECT_FALSE(editor.object().DSL_documentDirty());

    // This one ends before its caller has begun to wait.
    EXPECT_EQ(recall(kDownload, 16), S_OK);
    // 16 is the bit after the last feature, so it selects nothing and no request goes out.
    EXPECT_THAT(editor.port.take(), IsEmpty());
}

TEST_F(Recall, ASilentInstrumentTimesOutAfterThePlainRetry)
{
    shorten(&TransferTimeouts::specialRequest, 100ms);
    shorten(&TransferTimeouts::recallWatchdog, 1s);
    synth.setFault(Fault::Silent);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(recall(kDownload, kAll), S_OK);
    // The 100 ms of the special request and the 1 s of the watchdog follow each other. Only a
    // lower bound is checked, so a slow machine does not fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1100ms);
    EXPECT_EQ(window->last(), Report(0, "Receiving timed out!"));
    // The caller gets S_OK even so; the failure is told to the handler alone.
    EXPECT_THAT(window->failures.entries(), ElementsAre(1460));
    EXPECT_THAT(editor.port.takeHex(), ElementsAre("F0 7D 20 4B 12 60 00 00 F7", "F0 7D 20 4B 0E 60 00 F7"));
}

TEST_F(Recall, OnceASpecialRequestIsIgnoredTheRestArePlain)
{
    shorten(&TransferTimeouts::specialRequest);
    synth.setFault(Fault::IgnoreSpecialRequests);
    recall(kDownload, 3);
    EXPECT_EQ(window->last(), Report(100, "Completed download of Multi, Normal User 1"));
    const auto requests = editor.port.takeHex();
    // The multi takes two requests, a special one and its plain repeat. The 128 voices then take
    // one each, which leaves no room for another special attempt.
    ASSERT_EQ(requests.size(), 2 + 128);
    EXPECT_EQ(requests[2], "F0 7D 20 4B 0E 40 00 F7");
}

TEST_F(Recall, ADamagedDumpFailsItOnce)
{
    synth.setFault(Fault::BadChecksum);
    recall(kDownload, kAll);
    EXPECT_EQ(window->last(), Report(0, "Bulk Data Checksum Error!"));
    // Checked before the failures are counted, so that a second one would have had time to arrive.
    EXPECT_TRUE(staysSilent(editor.port));
    EXPECT_THAT(window->failures.entries(), ElementsAre(E_FAIL));
}

TEST_F(Recall, AnUploadThatADumpCannotCarrySaysSoAndSendsNothing)
{
    // Writes straight into the map's bytes, past the checks of a normal write. MIDI data bytes end
    // at 7F, so 0xC0 cannot be sent.
    const std::span<std::uint8_t> volume = editor.memory().multiMap().paramBytes(0, kMasterVolume);
    const auto played = synth.multi();
    volume.front() = 0xC0;
    recall(kUpload, kMulti);
    EXPECT_EQ(window->last(), Report(0, "Bulk Data Not Sent: A Byte Is Above 7F!"));
    EXPECT_THAT(window->failures.entries(), ElementsAre(E_FAIL));
    EXPECT_EQ(synth.multi(), played);

    // The same editor must succeed once the byte is valid, which shows that the refusal left
    // nothing behind.
    volume.front() = 0x40;
    recall(kUpload, kMulti);
    EXPECT_EQ(window->last(), Report(100, "Completed upload of Multi"));
    EXPECT_EQ(synth.multiByte(0x000000), 0x40);
}

TEST_F(Recall, WithoutAnIdentityReplyItUploadsSlowly)
{
    shorten(&TransferTimeouts::identityReply);
    synth.setFault(Fault::NoIdentity);
    const auto started = std::chrono::steady_clock::now();
    recall(kUpload, kMulti);
    EXPECT_EQ(window->last(), Report(100, "Completed upload of Multi"));
    // 34 pauses of 15 ms make 510 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 34 * 15ms);
}

TEST_F(Recall, TheHostMayCancelFromInsideAReport)
{
    // The cancel runs inside progress(), so the recall must cope with being ended in the middle of
    // its own report. It counts as no failure, and no second report follows.
    window->onReport = [this] { editor.api().MAPI_cancelRecall(); };
    EXPECT_EQ(recall(kUpload, kAll), S_OK);
    EXPECT_TRUE(staysSilent(editor.port));
    EXPECT_EQ(window->reports.entries().size(), 1);
    EXPECT_THAT(window->failures.entries(), IsEmpty());
}

TEST_F(Recall, ASecondRecallReleasesTheFirstCallerAndRunsThrough)
{
    auto first = beginSlowUpload();
    // The newer recall wins. The first caller is released with S_OK, and being displaced is not
    // reported as a failure.
    EXPECT_EQ(recall(kDownload, kMulti), S_OK);
    EXPECT_EQ(resultOf(std::move(first)), S_OK);
    EXPECT_EQ(window->last(), Report(100, "Completed download of Multi"));
    EXPECT_THAT(window->failures.entries(), IsEmpty());
}

TEST_F(Recall, WhateverTakesItsTransferAwayFailsItAndReleasesTheCaller)
{
    const QString file = editor.folder.file("song.kpx");
    // Saved beforehand, as one of the disturbances opens this file.
    editor.object().fileSave(file);
    // Detaching the port comes last, since a further upload would have no port to run on.
    const std::function<void()> disturbances[] = {
        [&] { editor.object().stopBulkRequest(); },
        [&] { editor.object().fileNew(); },
        [&] { editor.object().fileOpen(file, false); },
        [&] { editor.api().MAPI_associate(nullptr, nullptr, IMemAPI::kInstrumentPort, nullptr); },
    };
    for (int failures = 0; const auto& disturb : disturbances) {
        auto call = beginSlowUpload();
        disturb();
        // Checked without waiting: the failure has to be reported before the disturbing call
        // returns.
        EXPECT_EQ(window->failures.count(E_ABORT), ++failures);
        EXPECT_EQ(resultOf(std::move(call)), S_OK);
    }
}

// The dialog of the user's transfer, which the recall has ended, may ask to stop it before it hears of that
// end.
TEST_F(Recall, ALateStopOfTheTransferThatGaveWayLeavesTheRecallToComplete)
{
    editor.prefs.PQ_setValue(Preference::TransmitInterval, 5);
    editor.object().sendUserVoiceBulk(kNormalUser1);
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 3; }));
    auto call = begin(editor, kUpload, kMulti);
    // Waits for a report, so that the recall has surely taken over when the late stop arrives.
    ASSERT_TRUE(waitUntil([&] { return !window->reports.entries().empty(); }));
    editor.object().stopBulkRequest();
    EXPECT_EQ(resultOf(std::move(call)), S_OK);
    EXPECT_EQ(window->last(), Report(100, "Completed upload of Multi"));
    EXPECT_THAT(window->failures.entries(), IsEmpty());
}

TEST_F(Recall, ALateIdentityReplyBringsTheChosenPaceBack)
{
    // At the cautious pace the drum voices take minutes.
    shorten(&TransferTimeouts::identityReply);
    synth.setFault(Fault::NoIdentity);
    auto call = begin(editor, kUpload, kDrums);
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 3; }));

    // In the MIDI standard, 06 02 marks an identity reply. It is handed in directly because the
    // synthesizer has been told not to answer.
    const QByteArray reply = QByteArray::fromHex("F0 7E 00 06 02 7D 00 4B 01 00 00 00 00 01 F7");
    editor.api().MAPI_readMIDI(asBytes(reply), false, false);
    // The wait in resultOf() is the check of the pace: at the cautious one it would run out.
    EXPECT_EQ(resultOf(std::move(call)), S_OK);
    EXPECT_EQ(window->last(), Report(100, "Completed upload of Drum User"));
}

TEST_F(Recall, OnTheGuiThreadItReturnsAtOnceAndEndsWithTheEditor)
{
    // The transfer needs this thread's events, so a call that waited here would never end.
    EXPECT_EQ(editor.api().MAPI_totalRecall(nullptr, kUpload, kDrums, window.get()), S_OK);
    ASSERT_TRUE(waitUntil([&] { return synth.received().size() > 100; }));
    editor.close();
    EXPECT_TRUE(staysSilent(editor.port));
}

TEST_F(Recall, WithoutPortsItIsRefused)
{
    // Both the stored choice and the open port are cleared. Here the return value itself tells of
    // the refusal, besides the report.
    editor.prefs.PQ_setValue(Preference::OutputPortId, QString());
    editor.port.setPorts({}, IMemAPI::kInstrumentPort);
    EXPECT_EQ(recall(kUpload, kAll), E_FAIL);
    EXPECT_EQ(window->last(), Report(0, "Marlo Editor ports are not setup!"));
}

} // namespace
