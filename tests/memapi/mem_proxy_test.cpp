/*
 * Tests what a bound proxy does with its parameter: copying and pasting records, resetting to
 * defaults, reading and setting the value, and following the edit state. The fixture binds one
 * probe to kVolume, and the tests prepare the memory, call the probe and then compare the list of
 * writes.
 */
#include "memapi/param_info.h"
#include "tests/memapi/probe.h"
#include "tests/support/printers.h"
#include "tests/support/test_memory.h"
#include "tests/support/wait.h"

#include <QDataStream>

#include <gmock/gmock.h>

#include <thread>

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Write = TestMemory::Write;

constexpr Address kVolume{3, 2, 5};

class MemProxy : public testing::Test {
protected:
    // The members are complete when this body runs, so the probe can be bound here. On destruction
    // the probe goes first, then the panel and the memory.
    MemProxy() { memory->MAPI_applyLayerToProxy(&probe, 0); }

    // fromHex skips the spaces that group the digits.
    void paste(const char* hex) { probe.pasteParameters(QDataStream(QByteArray::fromHex(hex)), 0); }

    ComPtr<TestMemory> memory = makeCom<TestMemory>();
    QWidget panel;
    Probe probe{TestMemory::nameOf(kVolume), &panel};
};

TEST_F(MemProxy, ACopyWritesTheRecordAndNeverTheMemory)
{
    memory->store(kVolume, 300);
    QByteArray bytes;
    QDataStream stream(&bytes, QDataStream::WriteOnly);
    probe.copyParameters(stream, 0);
    // The constructor itself writes the second record. A record holds the third, first and second
    // part of the address in 16 bits each and the value in 32: 5, 3, 2 and 300 (0x12C), then 5, 3,
    // 7 and -1.
    const TParamInfoWriter otherOffset(probe, -1, &stream, 7);
    EXPECT_EQ(bytes, QByteArray::fromHex("0005 0003 0002 0000012C  0005 0003 0007 FFFFFFFF"));
    EXPECT_THAT(memory->writes(), IsEmpty());
}

TEST_F(MemProxy, APasteTakesOnlyAWholeAndAllowedRecord)
{
    memory->store(kVolume, 300);
    // The value has three bytes instead of four, so the record is dropped.
    paste("0001 0001 0001 000000");
    memory->setPasteAllowed(false);
    paste("0001 0001 0001 0000002A");
    EXPECT_THAT(memory->writes(), IsEmpty());

    memory->setPasteAllowed(true);
    paste("0001 0001 0001 0000002A");
    // The value 42 (0x2A) goes to the probe's own address, not to the 1, 1, 1 in the record.
    EXPECT_THAT(memory->writes(), ElementsAre(Write{kVolume, 42}));
}

TEST_F(MemProxy, ResetsWriteTheirDefaultButOnlyOnTheGuiThread)
{
    memory->setDefaults(kVolume, 64, 12);
    // The call from another thread leaves no write: the list at the end begins with the 64 of the
    // first reset made on the GUI thread.
    std::thread([&] { probe.reset2defaults(0); }).join();
    deliverEvents();
    EXPECT_THAT(probe.shown, ElementsAre(0));

    probe.reset2defaults(0);
    probe.reset2AltDefaults(0);
    // Without an alternative default, the ordinary one, 30, is written instead.
    memory->setDefaults(kVolume, 30, std::nullopt);
    probe.reset2AltDefaults(0);
    EXPECT_THAT(memory->writes(), ElementsAre(Write{kVolume, 64}, Write{kVolume, 12}, Write{kVolume, 30}));
}

TEST_F(MemProxy, InformationNeedsAMemoryAndAnAddress)
{
    memory->setRange(kVolume, -10, 10);
    // The fraction is cut off towards zero: -3.9 becomes -3, not -4.
    EXPECT_TRUE(probe.setInformation(-3.9));
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    bool valid = false;
    EXPECT_TRUE(probe.getInformation(value, minimum, maximum, valid));
    EXPECT_EQ(std::tuple(value, minimum, maximum, valid), std::tuple(-3.0, -10.0, 10.0, true));

    Probe withoutMemory;
    withoutMemory.setMemAPIaddress(1, 1, 1);
    probe.setMemAPIaddress(1, -1, 1);
    // One probe has an address but no memory, the other a memory but an incomplete address.
    for (Probe* unready : {&withoutMemory, &probe}) {
        EXPECT_FALSE(unready->getInformation(value, minimum, maximum, valid));
        EXPECT_FALSE(unready->setInformation(1));
    }
    EXPECT_THAT(memory->writes(), ElementsAre(Write{kVolume, -3}));
}

TEST_F(MemProxy, TheEditStateAppliesWhenItIsKnownEvenInADisabledPanel)
{
    const auto stateAfter = [&](std::optional<TestMemory::EditState> state) {
        memory->setEditState(kVolume, state);
        panel.setEnabled(false);
        probe.setWidgetShowState(&probe);
        // Enabled again before the state is read, since isEnabled would otherwise report the
        // panel's state.
        panel.setEnabled(true);
        return std::pair(!probe.isHidden(), probe.isEnabled());
    };
    EXPECT_EQ(stateAfter({{.visible = false, .enabled = false}}), std::pair(false, false));
    // An unknown state leaves the widget as the previous step left it.
    EXPECT_EQ(stateAfter(std::nullopt), std::pair(false, false));
    EXPECT_EQ(stateAfter({{.visible = true, .enabled = true}}), std::pair(true, true));
}

} // namespace
} // namespace test
