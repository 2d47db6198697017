// Each of these tests has a fault and no expectation, so only the harness can make it fail.

#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

namespace {

TEST(Planted, ConnectsToAMissingSlot)
{
    const QObject object;
    QObject::connect(&object, SIGNAL(destroyed()), &object, SLOT(missing()));
}

TEST(Planted, Leaks)
{
    // On a thread that ends, so that no stale copy of the pointer stays on a stack.
    std::jthread([] { [[maybe_unused]] auto* volatile lost = new QObject; }).join();
}

TEST(Planted, Overflows)
{
    volatile int number = std::numeric_limits<int>::max();
    number = number + 1;
}

TEST(Planted, Races)
{
    // The relaxed flag keeps the writes apart in time, where the sanitizer cannot miss one, yet orders
    // nothing.
    alignas(std::max_align_t) volatile int shared = 0;
    std::atomic<bool> written = false;
    const std::jthread other([&] {
        shared = 1;
        written.store(true, std::memory_order_relaxed);
    });
    while (!written.load(std::memory_order_relaxed))
        std::this_thread::yield();
    shared = 2;
}

} // namespace
