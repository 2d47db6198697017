#pragma once

#include "standins/instrument/synthesizer.h"

#include <condition_variable>
#include <thread>

namespace instrument {

/// A synthesizer that answers by itself, on a thread of its own, as one at the end of a cable does.
class LiveSynthesizer {
public:
    /// Gets each answer on that thread, with no lock held. It may send.
    using Output = std::function<void(ByteView)>;

    explicit LiveSynthesizer(Output output);

    /// Waits for a running call of the output; none follows.
    ~LiveSynthesizer();

    /// [any thread] Hands the instrument one message, and returns at once.
    void send(ByteView message);

    /// Everything but the two ends of the cable.
    Synthesizer& panel() { return m_synthesizer; }

private:
    void run();

    Synthesizer m_synthesizer;
    const Output m_output;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread{&LiveSynthesizer::run, this};
};

} // namespace instrument
