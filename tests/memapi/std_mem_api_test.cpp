/*
 * Checks the services that a memory object offers besides its values: preferences, remembered
 * editors, the lock, the blink timer, signal connections, the workspace and error texts. Each test
 * gets a new TestMemory from the fixture, calls it directly and compares statuses and out
 * parameters.
 */
#include "include/mem_api_lock.h"
#include "include/prefs_query.h"
#include "tests/support/printers.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"

#include <QMdiArea>
#include <QSignalSpy>
#include <QTimer>
#include <QVariant>

#include <gtest/gtest.h>

#include <thread>

namespace test {
namespace {

// Answers only for the device number. Any other id gives an invalid QVariant, and storing or
// loading reports E_NOTIMPL.
struct Preferences : IPrefsQuery {
    QVariant PQ_value(int id) const override { return id == Preference::DeviceNumber ? device : QVariant(); }
    QUuid PQ_portId(bool) const override { return {}; }
    HRESULT PQ_setValue(int, const QVariant&) override { return E_NOTIMPL; }
    HRESULT PQ_hostObject(void**) override { return E_NOTIMPL; }
    HRESULT PQ_save(QDataStream&) override { return E_NOTIMPL; }
    HRESULT PQ_load(QDataStream&) override { return E_NOTIMPL; }
    HRESULT PQ_saveLayout(QDataStream*) override { return E_NOTIMPL; }
    HRESULT PQ_loadLayout(QDataStream*) override { return E_NOTIMPL; }

    QVariant device;
};

class StdMemAPI : public testing::Test {
protected:
    ComPtr<TestMemory> memory = makeCom<TestMemory>();
};

TEST_F(StdMemAPI, AssociationTakesTheDeviceChannelFromThePreferences)
{
    Preferences prefs;
    // The results fit a low byte that is taken first and checked afterwards: 260 leaves 4, which
    // is accepted, while 8 and -1 fall back to 0.
    for (const auto& [device, channel] : {std::pair{7, 7}, {8, 0}, {-1, 0}, {260, 4}}) {
        prefs.device = device;
        EXPECT_EQ(memory->MAPI_associate(nullptr, &prefs, 0, nullptr), S_OK);
        EXPECT_EQ(memory->midiCommunicationChannel(), channel);
    }
    // The refused call must change nothing, so the preferences from the last good call are still
    // there.
    EXPECT_EQ(memory->MAPI_associate(nullptr, nullptr, 1, nullptr), E_INVALIDARG);
    EXPECT_EQ(memory->MAPI_prefs(), &prefs);

    // prefs is destroyed before the fixture's memory, so this also cuts the link while the object
    // still exists.
    memory->MAPI_associate(nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(memory->MAPI_prefs(), nullptr);
    EXPECT_EQ(memory->midiCommunicationChannel(), 0);
}

TEST_F(StdMemAPI, AnEditorIsRememberedByAddressAndKind)
{
    const QUuid latest = QUuid::createUuid();
    memory->MAPI_associateEditor(1, 2, -1, 0, QUuid::createUuid(), 5);
    memory->MAPI_associateEditor(1, 2, -1, 0, latest, 6);

    QUuid editor;
    int value = 0;
    memory->MAPI_getAssociatedEditor(1, 2, -1, 0, editor, value);
    EXPECT_TRUE(editor == latest && value == 6);
    // Another kind at the same address has no editor. The call still succeeds, but it must clear
    // both out parameters, which hold the id and the 6 from the call before.
    EXPECT_EQ(memory->MAPI_getAssociatedEditor(1, 2, -1, 1, editor, value), S_OK);
    EXPECT_TRUE(editor.isNull() && value == 0);
}

TEST_F(StdMemAPI, TheLockNestsAndKeepsOtherThreadsOut)
{
    const MemAPILock lock(memory.get());
    ASSERT_EQ(memory->MAPI_tryLock(), S_OK);
    memory->MAPI_lock(false);
    // The try has to run on a second thread, because the owner's own try succeeds.
    std::thread([&] { EXPECT_EQ(memory->MAPI_tryLock(), E_FAIL); }).join();
}

TEST_F(StdMemAPI, TheSharedBlinkTimerTogglesThePhaseAndEndsWithTheMemory)
{
    bool phase = true;
    const QPointer timer = memory->MAPI_blinkingTimer(&phase);
    // phase started as true, so false shows that the first call wrote it.
    EXPECT_FALSE(phase);
    EXPECT_EQ(timer->interval(), 512);
    EXPECT_TRUE(waitUntil([&] { return memory->MAPI_blinkingTimer(&phase) == timer && phase; }));
    // A QPointer becomes null when its object is destroyed, which shows that the timer went with
    // the memory.
    memory.reset();
    EXPECT_TRUE(timer.isNull());
}

TEST_F(StdMemAPI, ConnectionsWithTheToolkitObjectAreDirectFromAnyThread)
{
    QWidget receiver;
    const char* const renamed = SIGNAL(objectNameChanged(QString));
    const char* const forwarded = SIGNAL(windowTitleChanged(QString));
    std::vector<std::thread::id> callers;
    QObject::connect(&receiver, &QWidget::windowTitleChanged,
                     [&] { callers.push_back(std::this_thread::get_id()); });
    ASSERT_EQ(memory->MAPI_signalSlot(renamed, &receiver, forwarded, true), S_OK);
    std::thread([&] { memory->MAPI_qself()->setObjectName("first"); }).join();
    // No event loop has run since the name was set, so a queued call could not have arrived yet. A
    // count of 1 means that the other thread made the call itself.
    EXPECT_EQ(callers.size(), 1U);
    EXPECT_EQ(memory->MAPI_signalSlot(renamed, &receiver, forwarded, false), S_OK);
    EXPECT_EQ(memory->MAPI_signalSlot(renamed, &receiver, forwarded, false), E_FAIL);

    const QSignalSpy spy(memory->MAPI_qself(), &QObject::objectNameChanged);
    ASSERT_EQ(memory->MAPI_slotSignal(renamed, &receiver, forwarded, true), S_OK);
    // The direction is now reversed: the receiver's title change raises the signal of the memory's
    // object.
    receiver.setWindowTitle("second");
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(StdMemAPI, ADestroyedWorkspaceIsForgotten)
{
    // Preset to a status that the calls do not return here, so both later values must have been
    // written by them.
    HRESULT detail = E_ABORT;
    {
        QMdiArea workspace;
        memory->MAPI_setWorkspace(&workspace);
        EXPECT_EQ(memory->MAPI_workspace(&detail), &workspace);
        EXPECT_EQ(detail, S_OK);
    }
    EXPECT_EQ(memory->MAPI_workspace(&detail), nullptr);
    EXPECT_EQ(detail, E_FAIL);
}

TEST_F(StdMemAPI, ErrorCodesReadAsUnsignedHexadecimal)
{
    QString text;
    // E_FAIL is negative as a signed 32-bit number, yet its text has no minus sign. Smaller codes
    // get no leading zeros, as 0x5b4 shows.
    memory->MAPI_translateErrorCode(E_FAIL, &text);
    EXPECT_EQ(text, "error code:0x80004005");
    memory->MAPI_translateErrorCode(kReplyTimedOut, &text);
    EXPECT_EQ(text, "error code:0x5b4");
    EXPECT_EQ(memory->MAPI_translateErrorCode(S_OK, nullptr), E_FAIL);
}

} // namespace
} // namespace test
