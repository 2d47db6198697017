// Every three bytes are one message of the console.

#include "standins/surface/console.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/editor_memory.h"
#include "tests/support/wait.h"

namespace {

constexpr std::size_t kMessageLength = 3;
constexpr int kNextPageKey = 51;

// The editor is built once and kept for all inputs, so state reached by one input carries into the
// next.
class ConsoleMidi : public fuzz::GuiTarget {
public:
    std::vector<Bytes> seeds() override
    {
        std::vector<Bytes> all;
        // The callback writes to all.back(), so a seed has to be added before the hands first
        // move; on an empty vector back() is undefined.
        surface::Console hands(
            [&](ByteView message) { std::ranges::copy(message, std::back_inserter(all.back())); });
        for (int key = 0; key < surface::kKeys; ++key) {
            all.emplace_back();
            hands.tap(key);
            hands.tap(kNextPageKey);
            // The fader and its position both follow the key, so the seeds differ: key 10 moves
            // fader 10 % kFaders to 160.
            hands.moveFader(key % surface::kFaders, key * 16);
            for (int encoder = 0; encoder < surface::kEncoders; ++encoder)
                hands.turnEncoder(encoder, key % 2 ? 15 : -4);
        }
        return all;
    }

    void run(ByteView input) override
    {
        while (!input.empty()) {
            // The last message may be short: seven bytes arrive as three, three and one.
            const std::size_t length = std::min(kMessageLength, input.size());
            m_editor.api().MAPI_readMIDIFromPort(IMemAPI::kConsolePort, input.first(length), false, true);
            input = input.subspan(length);
        }
        // Events come before the checks, so that whatever they still send is among the messages
        // taken below.
        test::deliverEvents();

        for (const Bytes& message : m_editor.consolePort.take())
            m_console.receive(message);
        fuzz::expect(m_console.malformed().empty(), "the console gets only sound messages");
        fuzz::expect(m_editor.synthesizer().malformed().empty(), "the instrument gets only sound messages");
        // What this input left in the port and the instrument is dropped here, or it would pile up
        // over the runs.
        m_editor.port.take();
        m_editor.synthesizer().forgetReceived();
    }

private:
    test::EditorMemory m_editor;
    // This console only listens. Its own messages go to an empty callback, so it never answers the
    // editor.
    surface::Console m_console{[](ByteView) {}};
};

} // namespace

std::unique_ptr<fuzz::Target> fuzz::makeTarget()
{
    return std::make_unique<ConsoleMidi>();
}
