/*
 * Tests the way of a MIDI message from the host to its ports: into an event record and back, and
 * through HostObject to the ports plugged into a PortBay. Ports in the same process report what
 * reaches them, so a test can tell which are open, which come back after being unplugged and what
 * they say about delivery.
 */
#include "platform/task_memory.h"
#include "standins/host/event_records.h"
#include "standins/host/host_object.h"
#include "standins/host/in_process_port.h"

#include <gmock/gmock.h>

namespace {

using namespace standin;
using testing::ElementsAre;

TEST(EventRecords, AMessageSurvivesTheWayThroughARecord)
{
    for (const Bytes& message : {Bytes{0x93, 0x3C, 0x00}, Bytes{0xC5, 0x07}, Bytes{0xF0, 0x7D, 0x01, 0xF7}}) {
        const auto record = toRecord(1, message);
        ASSERT_TRUE(record);
        EXPECT_EQ(toMessage(*record), message);
        // The exclusive bytes lie in task memory, which whoever holds the record has to free.
        CoTaskMemFree(const_cast<std::uint8_t*>(record->exclusiveData));
    }
    // No record is made of an empty message, a lone 0xF8, a note that lacks a byte or one with
    // bytes to spare.
    for (const Bytes& message : {Bytes{}, Bytes{0xF8}, Bytes{0x90, 0x3C}, Bytes{0x90, 1, 2, 3, 4, 5}})
        EXPECT_FALSE(toRecord(1, message));
}

class HostPorts : public testing::Test {
protected:
    std::shared_ptr<MidiPort> plug(const std::string& name)
    {
        auto port =
            std::make_shared<InProcessPort>(name, [this, name](ByteView) { m_reached.push_back(name); });
        m_bay.plug(port);
        return port;
    }

    HRESULT connect(HxPortOperation operation, const MidiPort& port, int number)
    {
        return m_host->ConnectPort(operation, port.id(), newTaskString(L"- Remote"), {}, nullptr, number);
    }

    /// The ports that are open.
    std::vector<std::string> sendToAll()
    {
        // Sends to every plugged port, open or not. Only an open one passes the message on to its
        // callback, so the names collected are those of the open ports, in the order of the
        // entries.
        for (const PortBay::Entry& entry : m_bay.entries()) {
            const auto record = toRecord(entry.handle, Bytes{0xC0, 0x00});
            m_host->Output(&*record, 1);
        }
        return std::exchange(m_reached, {});
    }

    // Declared before m_host, which is made from it and must be gone before it is destroyed.
    PortBay m_bay;
    ComPtr<HostObject> m_host = makeCom<HostObject>(m_bay);
    std::vector<std::string> m_reached;
};

TEST_F(HostPorts, APortIsOpenWhileAnyConnectionLeadsToIt)
{
    const auto first = plug("first");
    const auto second = plug("second");
    ASSERT_EQ(connect(HxPortOperation::Connect, *first, -1), S_OK);
    ASSERT_EQ(connect(HxPortOperation::Connect, *first, 0), S_OK);
    // Connection -1 moves from the first port to the second, while connection 0 still keeps the
    // first one open. Disconnecting 0 then closes it.
    ASSERT_EQ(connect(HxPortOperation::Change, *second, -1), S_OK);
    EXPECT_THAT(sendToAll(), ElementsAre("first", "second"));

    ASSERT_EQ(connect(HxPortOperation::Disconnect, *first, 0), S_OK);
    EXPECT_THAT(sendToAll(), ElementsAre("second"));
}

TEST_F(HostPorts, AReplacedPortKeepsItsIdAndItsConnection)
{
    const auto before = plug("cable");
    ASSERT_EQ(connect(HxPortOperation::Connect, *before, -1), S_OK);
    m_bay.unplug(before->id());
    // A port that is not plugged in cannot be connected, even by an id that was valid before.
    EXPECT_EQ(connect(HxPortOperation::Connect, *before, 0), E_FAIL);

    EXPECT_EQ(plug("cable")->id(), before->id());
    // The name alone does not decide the id: a port that never went into the bay has another one.
    EXPECT_NE(InProcessPort("cable").id(), before->id());
    // The connection made before the port was unplugged is opened again on its replacement,
    // without a new ConnectPort.
    m_host->restoreConnections();
    EXPECT_THAT(sendToAll(), ElementsAre("cable"));
}

// The editor asks at the end of a transmission, and a refused message ends it at once.
TEST_F(HostPorts, APortThatLostMessagesSaysSoUntilItsAccountStartsAgain)
{
    // Reports a loss for as long as the flag is set but goes on taking messages, so the two
    // answers can be tested apart.
    class LosingPort : public InProcessPort {
    public:
        using InProcessPort::InProcessPort;
        HxDelivery delivery() const override { return lost ? HxDelivery::Lost : HxDelivery::Delivered; }
        void restartDelivery() override { lost = false; }
        std::atomic<bool> lost = false;
    };
    const auto port = std::make_shared<LosingPort>("cable", [](ByteView) {});
    m_bay.plug(port);
    ASSERT_EQ(connect(HxPortOperation::Connect, *port, -1), S_OK);
    const HxPortHandle handle = m_bay.entries().front().handle;
    const auto deliveryOf = [&](HxPortHandle handle) {
        // Starts as a value that no check below expects, so an answer that was never written would
        // be noticed.
        HxDelivery delivery = HxDelivery::Pending;
        EXPECT_EQ(m_host->GetDelivery(handle, &delivery), S_OK);
        return delivery;
    };
    const auto output = [&] {
        const auto record = toRecord(handle, Bytes{0xC0, 0x00});
        return m_host->Output(&*record, 1);
    };

    EXPECT_EQ(deliveryOf(handle), HxDelivery::Delivered);
    EXPECT_EQ(output(), S_OK);
    // It still takes messages, such as live edits between transfers.
    port->lost = true;
    EXPECT_EQ(deliveryOf(handle), HxDelivery::Lost);
    EXPECT_EQ(output(), S_OK);
    // Neither asking nor a message that got through clears the loss; only RestartDelivery does.
    EXPECT_EQ(deliveryOf(handle), HxDelivery::Lost);
    EXPECT_EQ(m_host->RestartDelivery(handle), S_OK);
    EXPECT_EQ(deliveryOf(handle), HxDelivery::Delivered);
    EXPECT_EQ(output(), S_OK);

    m_bay.unplug(port->id());
    // The handle of an unplugged port can still be asked and answers Lost, while sending and
    // restarting are refused.
    EXPECT_EQ(deliveryOf(handle), HxDelivery::Lost);
    EXPECT_NE(output(), S_OK);
    EXPECT_EQ(m_host->RestartDelivery(handle), E_INVALIDARG);
    EXPECT_EQ(deliveryOf(handle), HxDelivery::Lost);
    EXPECT_EQ(m_host->GetDelivery(handle, nullptr), E_INVALIDARG);
}

} // namespace
