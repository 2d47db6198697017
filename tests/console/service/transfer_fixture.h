#pragma once

#include "console/description/multi_addresses.h"
#include "console/service/transfer_timeouts.h"
#include "tests/support/editor_memory.h"
#include "tests/support/wait.h"

#include <gmock/gmock.h>

namespace test {

/// A list that one thread fills while another reads it.
template <class Entry>
class SharedLog {
public:
    void add(Entry entry)
    {
        const std::scoped_lock locked(m_mutex);
        m_entries.push_back(std::move(entry));
    }

    std::vector<Entry> entries() const
    {
        const std::scoped_lock locked(m_mutex);
        return m_entries;
    }

    std::ptrdiff_t count(const Entry& entry) const { return std::ranges::count(entries(), entry); }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// No time-out runs out unless the test shortens it, and the pauses between steps are short.
class TransferFixture : public testing::Test {
protected:
    using Duration = TransferTimeouts::Duration;

    static constexpr Duration kShort{30};
    static constexpr Duration kNever = std::chrono::minutes(10);

    static constexpr int kNormalUser1 = 0;
    static constexpr int kNormalUser2 = 1;
    static constexpr int kDrumUser = 2;
    static constexpr int kPluginUser1 = 3;
    static constexpr Address kMasterVolume{0x00, 0x00, 0x00};

    TransferFixture() { setTransferTimeouts({kNever, kNever, kNever, kShort, kShort}); }
    ~TransferFixture() override { setTransferTimeouts({}); }

    static void shorten(Duration TransferTimeouts::*which, Duration to = kShort)
    {
        TransferTimeouts timeouts = transferTimeouts();
        timeouts.*which = to;
        setTransferTimeouts(timeouts);
    }

    /// Lets timers and threads run, in order to show that something does not happen.
    [[nodiscard]] static bool staysSilent(RecordingPort& port)
    {
        port.take();
        return !waitUntil([&] { return !port.take().empty(); }, 5 * kShort);
    }
};

} // namespace test
