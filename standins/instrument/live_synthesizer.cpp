/*
 * Runs a synthesizer on a thread that sleeps until the next answer is due, then passes the answers
 * on.
 */
#include "standins/instrument/live_synthesizer.h"

namespace instrument {

LiveSynthesizer::LiveSynthesizer(Output output)
    : m_output(std::move(output))
{}

LiveSynthesizer::~LiveSynthesizer()
{
    {
        // Set under the lock, or the thread could miss the notification between testing the flag
        // and falling asleep.
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void LiveSynthesizer::send(ByteView message)
{
    const std::scoped_lock lock(m_mutex);
    m_synthesizer.receive(message);
    if (m_synthesizer.nextAnswerTime())
        m_wake.notify_one();
}

void LiveSynthesizer::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_synthesizer.nextAnswerTime(); });
        if (m_stopping
            || m_wake.wait_until(lock, *m_synthesizer.nextAnswerTime(), [this] { return m_stopping; }))
            return;

        // `send` locks this mutex, so an output that sends would deadlock if it were still held.
        lock.unlock();
        for (const Bytes& answer : m_synthesizer.takeAnswers())
            m_output(answer);
        lock.lock();
    }
}

} // namespace instrument
