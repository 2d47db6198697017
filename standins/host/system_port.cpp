#include "standins/host/system_port.h"

#include "standins/host/input_relay.h"
#include "standins/host/jack_output.h"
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

// ALSA's outputs go through RtMidi, whose send fails aloud. But ALSA drops what goes to a port that has gone
// without a word, which only the port scanner notices: a message counts as gone out once the scanner has
// looked at the ports after it and left the port plugged in.
class RtMidiOutlet : public Outlet {
public:
    explicit RtMidiOutlet(MidiClient<RtMidiOut> client)
        : m_closer(client.get_deleter())
        , m_client(std::move(client))
    {
        // Only the sender's thread sends through the client, so only it hears of a failed send.
        m_client->setErrorCallback(noteFailure, &m_failed);
    }

    bool transmit(const Bytes& message) override
    {
        const bool sent = send(message) && !std::exchange(m_failed, false);
        const std::scoped_lock lock(m_mutex);
        // A look that is under way may have listed the ports before the message went, so it takes the next.
        m_settledBy = portScansFinished() + 2;
        return sent;
    }

    void close() override { m_client.reset(); }

    HxDelivery delivery() const override
    {
        const std::scoped_lock lock(m_mutex);
        return portScansFinished() < m_settledBy ? HxDelivery::Pending : HxDelivery::Delivered;
    }

private:
    // Not inside `useClient`, because sending may wait for room.
    bool send(const Bytes& message) const
    {
        try {
            if (!isCurrent(m_closer))
                return false;
            m_client->sendMessage(&message);
            return true;
        } catch (const RtMidiError&) {
            return false;
        }
    }

    const MidiClientCloser m_closer;
    MidiClient<RtMidiOut> m_client;
    bool m_failed = false;
    mutable std::mutex m_mutex;
    std::uint64_t m_settledBy = 0;
};

std::unique_ptr<Outlet> openRtMidiOutlet(RtMidi::Api api, const std::string& name)
{
    auto client = openClient<RtMidiOut>(api);
    if (!client
        || !useClient(client, [&](RtMidiOut& output) { return connectClient(output, api, name, "out"); }))
        return nullptr;
    return std::make_unique<RtMidiOutlet>(std::move(client));
}

// Handing a message to the sound system may wait for room, and for long when the server dies. So it has a
// thread of its own, which shares the ownership of all that it touches and can be left behind. It keeps count
// of what it could not send.
class Sender {
public:
    explicit Sender(std::unique_ptr<Outlet> outlet)
        : m_outlet(std::move(outlet))
    {}

    void push(ByteView message)
    {
        const std::scoped_lock lock(m_mutex);
        m_queue.emplace_back(message.begin(), message.end());
        m_changed.notify_all();
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_closing || !m_queue.empty(); });
            if (m_queue.empty())
                break;
            const Bytes message = std::move(m_queue.front());
            m_queue.pop_front();
            m_sendingSince = std::chrono::steady_clock::now();
            lock.unlock();
            const bool sent = m_outlet->transmit(message);
            lock.lock();
            m_sendingSince.reset();
            m_lost |= !sent;
        }
        lock.unlock();
        m_outlet->close();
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
        std::unique_lock lock(m_mutex);
        if (m_lost || (m_sendingSince && now - *m_sendingSince > kOutletStall))
            return HxDelivery::Lost;
        if (m_sendingSince || !m_queue.empty())
            return HxDelivery::Pending;
        lock.unlock();
        return m_outlet->delivery();
    }

    void restartDelivery()
    {
        const bool lost = delivery() == HxDelivery::Lost;
        const std::scoped_lock lock(m_mutex);
        // The rest of a transmission that was cut short would reach the instrument as a whole that it is not.
        if (lost)
            m_queue.clear();
        m_lost = false;
        m_outlet->restartDelivery();
    }

private:
    const std::unique_ptr<Outlet> m_outlet;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Bytes> m_queue;
    std::optional<std::chrono::steady_clock::time_point> m_sendingSince;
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
        std::unique_ptr<Outlet> outlet =
            m_api == RtMidi::UNIX_JACK ? openJackOutlet(name()) : openRtMidiOutlet(m_api, name());
        if (!outlet)
            return false;
        const std::scoped_lock lock(m_mutex);
        m_sender = m_lastSender = std::make_shared<Sender>(std::move(outlet));
        m_thread = std::thread(&Sender::run, m_sender);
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

    void restartDelivery() override
    {
        const std::scoped_lock lock(m_mutex);
        if (m_lastSender)
            m_lastSender->restartDelivery();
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
