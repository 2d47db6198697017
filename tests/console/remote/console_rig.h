#pragma once

#include "console/description/multi_addresses.h"
#include "console/remote/console_keys.h"
#include "console/remote/remote_ctrl_mng.h"
#include "standins/surface/console.h"
#include "tests/console/remote/small_template.h"
#include "tests/support/editor_memory.h"
#include "tests/support/printers.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QTimerEvent>

#include <gmock/gmock.h>

constexpr Address volumeOf(int part)
{
    return multi::ofPart(part, 0x0E);
}

constexpr Address reverbSendOf(int part)
{
    return multi::ofPart(part, 0x12);
}

/// The real editor between the simulated instrument and the simulated console, whose messages it gets on the
/// thread that works the console. A message that the console cannot accept fails the test.
class ConsoleRig : public test::EditorMemory {
public:
    static constexpr const char* kTemplate = "KVEDITOR/Marlo/Corvan.tpr";

    /// Display, page and previous display.
    using WindowRequest = std::array<int, 3>;

    /// With the generated template, unless `prepare` writes another.
    explicit ConsoleRig(const std::function<void(const test::TemporaryFolder&)>& prepare = {})
        : EditorMemory(prepare)
    {
        QObject::connect(&object(), &KestraIMemAPIQObject::openGuiWindow, &object(),
                         [this](int display, int page, int previous) {
                             requests.push_back({display, page, previous});
                         });

        // The port reaches the console only once it is bound.
        consolePort.setCable([this](ByteView message) { console.receive(message); });
        api().connectConsolePorts();
        forgetMessages();
    }

    explicit ConsoleRig(const QByteArray& ownTemplate)
        : ConsoleRig(
            [&](const test::TemporaryFolder& files) { files.write(kTemplate, ownTemplate.toStdString()); })
    {}

    ~ConsoleRig()
    {
        close();
        EXPECT_THAT(console.malformed(), testing::IsEmpty());
    }

    CRemoteCtrlMng& manager() const { return memory().multiMap().remote(); }

    void deliver(const Bytes& message) const
    {
        api().MAPI_readMIDIFromPort(IMemAPI::kConsolePort, message, false, true);
    }

    void tap(std::initializer_list<int> keys)
    {
        for (const int key : keys)
            console.tap(key);
    }

    void tapHolding(int held, int key)
    {
        console.press(held);
        console.tap(key);
        console.release(held);
    }

    /// The timer itself fires only while a test delivers events.
    void tick(int times) const
    {
        for (QTimerEvent event(manager().timerId().value()); times > 0; --times)
            QCoreApplication::sendEvent(&manager(), &event);
    }

    void forgetMessages()
    {
        port.take();
        consolePort.take();
    }

    std::string heading(int field, int width = 1) const { return console.face().field(0, field, width); }
    std::string shown(int field, int width = 1) const { return console.face().field(1, field, width); }
    bool lit(int key) const { return console.face().lamps.at(key); }

    bool instrumentComesToHold(const Address& address, int value)
    {
        const auto packed = address.high() << 16 | address.mid() << 8 | address.low();
        return test::waitUntil([&] { return synthesizer().multiByte(packed) == value; });
    }

    surface::Console console{[this](ByteView message) { deliver({message.begin(), message.end()}); }};
    std::vector<WindowRequest> requests;
};
