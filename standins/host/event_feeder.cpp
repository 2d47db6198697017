#include "standins/host/event_feeder.h"

#include "standins/host/event_records.h"
#include "standins/host/host_object.h"

namespace standin {
namespace {

// A record and its block are made only when fetched, so what the editor leaves unread needs no freeing.
class EventList : public ComObject<IHxEventList> {
public:
    explicit EventList(std::vector<EventFeeder::Arrival> arrivals)
        : m_arrivals(std::move(arrivals))
    {}

    HRESULT First(HxEventHandle* handle, HostMidiEvent* event, HxEventPosition* position,
                  std::uint32_t kinds) override
    {
        m_next = 0;
        return Next(handle, event, position, kinds);
    }

    // Every kind that a record is made for is one that editors ask for.
    HRESULT Next(HxEventHandle* handle, HostMidiEvent* event, HxEventPosition* position,
                 std::uint32_t) override
    {
        while (m_next < m_arrivals.size()) {
            const EventFeeder::Arrival& arrival = m_arrivals[m_next++];
            if (const auto record = toRecord(arrival.port, arrival.message)) {
                *handle = &arrival;
                *event = *record;
                *position = m_next < m_arrivals.size() ? this : nullptr;
                return S_OK;
            }
        }
        *position = nullptr;
        return S_FALSE;
    }

private:
    const std::vector<EventFeeder::Arrival> m_arrivals;
    std::size_t m_next = 0;
};

} // namespace

EventFeeder::EventFeeder(PortBay& bay, HostObject& host)
    : m_bay(bay)
    , m_host(host)
{
    m_bay.addListener(this);
}

EventFeeder::~EventFeeder()
{
    m_bay.removeListener(this);
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_carried.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void EventFeeder::start(ComPtr<IHxEventFilter> filter)
{
    m_filter = std::move(filter);
    m_thread = std::thread(&EventFeeder::run, this, std::ref(*m_filter));
}

void EventFeeder::messageArrived(HxPortHandle port, ByteView message)
{
    const std::scoped_lock lock(m_mutex);
    m_arrivals.push_back({port, {message.begin(), message.end()}});
    m_wake.notify_one();
}

void EventFeeder::portsChanged()
{
    const std::scoped_lock lock(m_mutex);
    m_portsChanged = true;
    ++m_changesSeen;
    m_wake.notify_one();
}

void EventFeeder::awaitPortChanges(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t seen = m_changesSeen;
    m_carried.wait_for(lock, limit, [&] { return m_stopping || m_changesCarried >= seen; });
}

void EventFeeder::run(IHxEventFilter& filter)
{
    constexpr HxProcessContext kContext{.flags = kHxProcessMidi};
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || m_portsChanged || !m_arrivals.empty(); });
        if (m_stopping)
            return;
        const bool changed = std::exchange(m_portsChanged, false);
        const std::uint64_t seen = m_changesSeen;
        const auto events = makeCom<EventList>(std::exchange(m_arrivals, {}));
        lock.unlock();

        filter.ProcessEvents(events.get(), &kContext);
        if (changed) {
            m_host.restoreConnections();
            m_host.notify(kHxPortConfigurationChanged);
            lock.lock();
            m_changesCarried = seen;
            lock.unlock();
            m_carried.notify_all();
        }
    }
}

} // namespace standin
