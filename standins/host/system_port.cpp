#include "standins/host/system_port.h"

#include "standins/host/input_relay.h"
#include "standins/host/port_scanner.h"
#include "standins/host/relay_inlet.h"
#include "standins/host/sound_system.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace standin {
namespace {

constexpr std::chrono::seconds kSenderWait{2};
/// A send that waits longer for room has a server that no longer runs its cycle.
constexpr std::chrono::seconds kStalled{5};

bool connectClient(RtMidi& client, RtMidi::Api api, const std::string& name, const char* ownPort)
{
    try {
        const std::vector<std::string> names = portNames(client, api);
        const auto found = std::ranges::find(names, name);
        if (found != names.end())
            client.openPort(found - names.begin(), ownPort);
        return client.isPortOpen();
    } catch (const RtMidiError&) {
        return false;
    }
}

// RtMidi calls the receiving function on JACK's process thread, or on a thread of its own for ALSA, and
// neither may be kept waiting: the relay takes the messages from there.
class SystemInput : public MidiPort {
public:
    SystemInput(RtMidi::Api api, const std::string& name)
        : MidiPort(name, Direction::Input)
        , m_api(api)
    {}

    ~SystemInput() override
    {
        if (m_client)
            close();
    }

    bool open(Receiver receiver) override
    {
        // Made before the client, whose process thread starts with it.
        auto relay = std::make_unique<InputRelay>(name(), std::move(receiver));
        auto inlet = std::make_unique<RelayInlet>(*relay);
        auto client = openClient<RtMidiIn>(m_api);
        if (!client)
            return false;
        const bool connected = useClient(client, [&](RtMidiIn& input) {
            // RtMidi drops system-exclusive messages unless told otherwise, and its own queue is too short
            // for a dump.
            input.ignoreTypes(false, true, true);
            input.setCallback(arrive, inlet.get());
            return connectClient(input, m_api, name(), "in");
        });
        m_relay = std::move(relay);
        m_inlet = std::move(inlet);
        m_client = std::move(client);
        if (!connected)
            close();
        return connected;
    }

    void close() override
    {
        const MidiClientCloser closer = m_client.get_deleter();
        m_client.reset();
        // A client of a server that has gone may have been abandoned rather than closed, and then nothing
        // tells whether its thread is still in `arrive`, or will come back to it. So it keeps its inlet,
        // which leads nowhere once closed.
        if (m_inlet->close())
            m_relay.reset();
        else
            keepAbandoned(m_relay.release());
        if (isCurrent(closer))
            m_inlet.reset();
        else
            keepAbandoned(m_inlet.release());
    }

    void send(ByteView) override {}

private:
    static void arrive(double, Bytes* message, void* inlet)
    {
        static_cast<RelayInlet*>(inlet)->arrive(*message);
    }

    const RtMidi::Api m_api;
    // Before the client, so that they outlive its thread.
    std::unique_ptr<InputRelay> m_relay;
    std::unique_ptr<RelayInlet> m_inlet;
    MidiClient<RtMidiIn> m_client;
};

void noteFailure(RtMidiError::Type, const std::string&, void* failed)
{
    *static_cast<bool*>(failed) = true;
}

/// How long a message that `sendMessage` has taken may still be on its way out: JACK takes it from RtMidi's
/// ring in its next cycle, and ALSA drops what goes to a port that has gone without a word, which only the
/// port scanner notices.
std::chrono::milliseconds settlingTime(RtMidi::Api api)
{
    using namespace std::chrono_literals;
    return api == RtMidi::UNIX_JACK ? 100ms : kPortScanInterval + 250ms;
}

// Sending blocks on a full buffer, and for ever when the server dies. So it has a thread of its own, which
// shares the ownership of all that it touches and can be left behind. It keeps count of what it could not
// send.
class Sender {
public:
    explicit Sender(const MidiClientCloser& client)
        : m_client(client)
        , m_settlingTime(settlingTime(client.api))
    {}

    void push(ByteView message)
    {
        const std::scoped_lock lock(m_mutex);
        m_queue.emplace_back(message.begin(), message.end());
        m_changed.notify_all();
    }

    void run(MidiClient<RtMidiOut> client)
    {
        // Only this thread sends through the client, so only it hears of a failed send.
        bool failed = false;
        client->setErrorCallback(noteFailure, &failed);
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_closing || !m_queue.empty(); });
            if (m_queue.empty())
                break;
            const Bytes message = std::move(m_queue.front());
            m_queue.pop_front();
            m_sendingSince = std::chrono::steady_clock::now();
            lock.unlock();
            const bool transmitted = transmit(client, message);
            const bool sent = transmitted && !std::exchange(failed, false);
            lock.lock();
            m_sendingSince.reset();
            m_lastSent = std::chrono::steady_clock::now();
            m_lost |= !sent;
        }
        lock.unlock();
        client.reset();
        lock.lock();
        m_ended = true;
        m_changed.notify_all();
    }

    /// Whether the thread has sent the rest and ended in time.
    bool finish()
    {
        std::unique_lock lock(m_mutex);
        m_closing = true;
        m_changed.notify_all();
        return m_changed.wait_for(lock, kSenderWait, [this] { return m_ended; });
    }

    HxDelivery delivery() const
    {
        const auto now = std::chrono::steady_clock::now();
        const std::scoped_lock lock(m_mutex);
        if (m_lost || (m_sendingSince && now - *m_sendingSince > kStalled))
            return HxDelivery::Lost;
        if (m_sendingSince || !m_queue.empty() || (m_lastSent && now - *m_lastSent < m_settlingTime))
            return HxDelivery::Pending;
        return isCurrent(m_client) ? HxDelivery::Delivered : HxDelivery::Lost;
    }

private:
    // Not inside `useClient`, because sending waits for room for ever once the server has gone. It only fills
    // RtMidi's own ring, which the client library never frees.
    static bool transmit(const MidiClient<RtMidiOut>& client, const Bytes& message)
    {
        try {
            if (!isCurrent(client.get_deleter()))
                return false;
            client->sendMessage(&message);
            return true;
        } catch (const RtMidiError&) {
            return false;
        }
    }

    const MidiClientCloser m_client;
    const std::chrono::milliseconds m_settlingTime;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Bytes> m_queue;
    std::optional<std::chrono::steady_clock::time_point> m_sendingSince;
    std::optional<std::chrono::steady_clock::time_point> m_lastSent;
    bool m_lost = false;
    bool m_closing = false;
    bool m_ended = false;
};

class SystemOutput : public MidiPort {
public:
    SystemOutput(RtMidi::Api api, const std::string& name)
        : MidiPort(name, Direction::Output)
        , m_api(api)
    {}

    bool open(Receiver) override
    {
        auto client = openClient<RtMidiOut>(m_api);
        if (!client || !useClient(client, [this](RtMidiOut& output) {
                return connectClient(output, m_api, name(), "out");
            }))
            return false;
        const std::scoped_lock lock(m_mutex);
        m_sender = m_lastSender = std::make_shared<Sender>(client.get_deleter());
        m_thread = std::thread(&Sender::run, m_sender, std::move(client));
        return true;
    }

    void close() override
    {
        std::unique_lock lock(m_mutex);
        const std::shared_ptr<Sender> sender = std::exchange(m_sender, nullptr);
        lock.unlock();
        if (sender->finish())
            m_thread.join();
        else
            m_thread.detach();
    }

    void send(ByteView message) override
    {
        const std::scoped_lock lock(m_mutex);
        if (m_sender)
            m_sender->push(message);
    }

    // A closed port has sent what it could, and its last sender's account holds until it opens again.
    HxDelivery delivery() const override
    {
        const std::scoped_lock lock(m_mutex);
        return m_lastSender ? m_lastSender->delivery() : HxDelivery::Delivered;
    }

private:
    const RtMidi::Api m_api;
    mutable std::mutex m_mutex;
    std::shared_ptr<Sender> m_sender; ///< Null while closed.
    std::shared_ptr<Sender> m_lastSender;
    std::thread m_thread;
};

} // namespace

std::shared_ptr<MidiPort> makeSystemPort(RtMidi::Api api, const std::string& name,
                                         MidiPort::Direction direction)
{
    if (direction == MidiPort::Direction::Input)
        return std::make_shared<SystemInput>(api, name);
    return std::make_shared<SystemOutput>(api, name);
}

} // namespace standin
