// The first byte chooses a request, and chunks follow as the instrument's messages.

#include "tests/fuzz/fuzz_target.h"
#include "tests/support/editor_memory.h"
#include "tests/support/wait.h"

#include <numeric>

namespace {

// RequestCount is 4, which divides 0x80, so the checksum flag does not alter the chosen request:
// 0x82 % 4 is 2, Presets, just as 2 is. Another count could break that.
enum Request : std::uint8_t { Multi, UserBank, Presets, Nothing, RequestCount };
constexpr std::uint8_t kMendChecksums = 0x80;
constexpr std::size_t kChecksumStart = 4;

// The fuzzer would seldom get past the checksum by itself.
void mendChecksum(Bytes& message)
{
    // The sum runs from the fifth byte up to the checksum, which is the last byte but one. Sum and
    // checksum together make a multiple of 128: a sum of 144 gives 112. A message of six bytes has
    // nothing to sum and gets 0.
    if (message.size() >= kChecksumStart + 2)
        message.end()[-2] = -std::accumulate(message.begin() + kChecksumStart, message.end() - 2, 0) & 0x7F;
}

class InstrumentMidi : public fuzz::GuiTarget {
public:
    InstrumentMidi()
    {
        m_editor.unplug();
        QObject::connect(&m_editor.object(), &KestraIMemAPIQObject::bulkProgressChanged,
                         [this](int percent) { m_completed |= percent == 100; });
    }

    std::vector<Bytes> seeds() override
    {
        std::vector<Bytes> all;
        for (const Request request : {Multi, UserBank, Presets}) {
            // This clock moves only where the code moves it. The instrument reads it by reference,
            // so the second added below has passed when the answers are taken.
            instrument::Synthesizer::Time now;
            instrument::Synthesizer synthesizer([&] { return now; });
            start(request);
            // The request is the last message that start() left in the port. It is carried by hand
            // to an instrument made for this seed alone.
            synthesizer.receive(m_editor.port.take().back());
            now += std::chrono::seconds(1);

            Bytes& seed = all.emplace_back(1, request | kMendChecksums);
            for (const Bytes& answer : synthesizer.takeAnswers())
                fuzz::appendChunk(seed, answer);
        }
        return all;
    }

    void run(ByteView input) override
    {
        const std::uint8_t choice = fuzz::takeByte(input);
        // Taken before the request starts, so a change made by the request itself would also be
        // noticed.
        const Bytes before = m_editor.multiImage();
        start(choice % RequestCount);
        while (!input.empty()) {
            const ByteView chunk = fuzz::takeChunk(input);
            Bytes message(chunk.begin(), chunk.end());
            if (choice & kMendChecksums)
                mendChecksum(message);
            m_editor.api().MAPI_readMIDIFromPort(IMemAPI::kInstrumentPort, message, false, false);
        }
        test::deliverEvents();
        // The flag is set once progress reaches 100 percent. Any dump that falls short of this
        // must leave the multi as it was.
        fuzz::expect(m_completed || m_editor.multiImage() == before, "only a whole dump changes the multi");
        m_editor.port.take();
        m_editor.consolePort.take();
    }

private:
    void start(int request)
    {
        KestraIMemAPIQObject& transfers = m_editor.object();
        transfers.stopBulkRequest();
        // Cleared after the stop, so that a report from the old transfer does not count for the
        // new one. Nothing matches no branch below and leaves the editor without a request.
        m_completed = false;
        if (request == Multi)
            transfers.requestMultiBulk();
        else if (request == UserBank)
            transfers.requestUserVoiceBulk(0);
        else if (request == Presets)
            transfers.requestPresetVoiceBulk();
    }

    test::EditorMemory m_editor;
    bool m_completed = false;
};

} // namespace

std::unique_ptr<fuzz::Target> fuzz::makeTarget()
{
    return std::make_unique<InstrumentMidi>();
}
