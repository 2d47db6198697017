#pragma once

#include "standins/instrument/fault.h"
#include "standins/instrument/memory.h"
#include "standins/instrument/wire.h"

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace instrument {

/// The simulated Marlo: bytes in, bytes out, no sound. It has no thread; `LiveSynthesizer` adds one. Any
/// thread may call.
class Synthesizer {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Clock = std::function<Time()>;

    explicit Synthesizer(Clock clock = std::chrono::steady_clock::now);

    /// Takes one whole message. What it calls for is queued, never answered from here.
    void receive(ByteView bytes);

    /// The queued answers whose time has come, in order.
    std::vector<Bytes> takeAnswers();
    std::optional<Time> nextAnswerTime() const;

    // The front panel

    void setDeviceNumber(int number);
    /// `repeated` chooses the block that `Fault::RepeatBlock` sends twice: it takes the place of the block
    /// after it in every frame that holds it.
    void setFault(Fault fault, std::optional<model::Address> repeated = std::nullopt);

    /// Chooses which of the three current voices is being edited, and so answers.
    void editVoice(std::uint8_t frame);

    /// One byte of the multi. Setting it has the consequences of a parameter change where the byte is a whole
    /// parameter, and sends nothing.
    std::optional<std::uint8_t> multiByte(model::Address address) const;
    bool setMultiByte(model::Address address, std::uint8_t value);

    /// Empty when there is no such patch.
    Patch patch(std::uint8_t frame, int number = 0) const;
    Patch multi() const { return patch(kMultiFrame); }

    /// Everything that it stores, taken or given all at once, as a host keeps it between runs.
    Memory memory() const;
    void setMemory(Memory memory);

    // What it has seen

    /// On at first. Without it nothing is added to the messages received; malformed ones are still counted.
    void setRecording(bool on);

    std::vector<Bytes> received() const;
    void forgetReceived();

    /// One line for each message that was meant for the instrument and that it could not accept, whether
    /// recording or not; the first thousand of them.
    std::vector<std::string> malformed() const;

private:
    struct Answer {
        Time due;
        Bytes bytes;
    };

    /// A frame between its header and its footer.
    struct Arriving {
        model::Address header = 0;
        Patch blocks = {};
        bool spoiled = false;
    };

    // Each answers with the message's flaw, or null.
    const char* handle(const wire::Message& message);
    const char* handleRequest(const wire::Message& request);
    const char* handleDump(const wire::Message& dump);
    const char* finishFrame(model::Address footer);

    void answerIdentity();
    void answerFrame(std::uint8_t frame, std::uint8_t number, const Patch& patch);
    std::optional<std::size_t> victimIn(std::span<const model::Block> blocks) const;
    Bytes spoiledDump(model::Address address, ByteView data) const;
    void queue(Bytes bytes, std::chrono::microseconds delay = {});
    int answeringDevice() const;

    const Clock m_clock;
    mutable std::mutex m_mutex;
    mutable Memory m_memory;
    std::deque<Answer> m_answers;
    std::optional<Arriving> m_arriving;
    int m_deviceNumber = 0;
    Fault m_fault = Fault::None;
    std::optional<model::Address> m_repeated;
    std::uint8_t m_editedVoice = kNormalVoiceFrame;
    bool m_recording = true;
    std::vector<Bytes> m_received;
    std::vector<std::string> m_malformed;
};

} // namespace instrument
