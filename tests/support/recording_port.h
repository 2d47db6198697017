#pragma once

#include "platform/transport/midi_proxy.h"

#include <QByteArray>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace test {

/// "F0 7D" for those two bytes.
inline std::string hexText(ByteView bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes))
        .toHex(' ')
        .toUpper()
        .toStdString();
}

/// A port that keeps what is sent through it, and can fail it as a host's port can. Any thread may call.
class RecordingPort : public TMIDIProxyInOut {
public:
    /// The messages since the last take.
    std::vector<Bytes> take()
    {
        const std::scoped_lock locked(m_mutex);
        return std::exchange(m_sent, {});
    }

    /// The same, as `hexText` writes them.
    std::vector<std::string> takeHex()
    {
        std::vector<std::string> texts;
        for (const Bytes& message : take())
            texts.push_back(hexText(message));
        return texts;
    }

    /// From now on every message is refused, and not kept.
    void refuse(bool refusing) { m_refusing = refusing; }

    /// What `delivery` answers from now on.
    void setDelivery(Delivery delivery) { m_delivery = delivery; }

    bool sendMIDI(ByteView message) override
    {
        if (m_refusing)
            return false;
        const std::scoped_lock locked(m_mutex);
        m_sent.emplace_back(message.begin(), message.end());
        return true;
    }

    Delivery delivery() const override { return m_delivery; }

    int receiveMIDI(ByteView, bool, bool) override { return 0; }

    QUuid portId(int direction) const override
    {
        const std::scoped_lock locked(m_mutex);
        return m_ids.at(direction);
    }

    int setPorts(const PortIds& ids, int) override
    {
        const std::scoped_lock locked(m_mutex);
        m_ids = ids;
        return 0;
    }

    void setAcceptsShortMessages(bool accepts) override { m_acceptsShortMessages = accepts; }
    bool acceptsShortMessages() const override { return m_acceptsShortMessages; }

private:
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_sent;
    PortIds m_ids;
    std::atomic<bool> m_acceptsShortMessages = false;
    std::atomic<bool> m_refusing = false;
    std::atomic<Delivery> m_delivery = Delivery::Delivered;
};

} // namespace test
