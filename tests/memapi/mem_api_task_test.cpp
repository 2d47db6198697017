#include "memapi/mem_api_task.h"
#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace test {
namespace {

/// Reports each round, and stays busy in it until it is let go.
class SteppedTask : public MemAPITask {
public:
    SteppedTask()
        : MemAPITask(nullptr)
    {}

    ~SteppedTask() override { stop(); }

    /// Spins, so that the caller's next step races with the task's.
    bool reaches(int round) const
    {
        const auto deadline = std::chrono::steady_clock::now() + kDeadline;
        while (begun < round && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return begun == round;
    }

    std::atomic<int> begun = 0;
    std::atomic<int> mayFinish = 0;
    std::atomic<bool> ended = false;

private:
    void run() override
    {
        do {
            ++begun;
            while (mayFinish < begun && !terminationRequested())
                std::this_thread::yield();
        } while (waitForAlert());
        ended = true;
    }
};

TEST(NotificationTask, NeverMissesAnAlert)
{
    SteppedTask task;
    task.start();
    for (int round = 1; round <= 500; ++round) {
        ASSERT_TRUE(task.reaches(round)) << "round " << round;
        EXPECT_FALSE(task.wakeRequest());

        // While it is busy, or racing with its going to sleep.
        if (round % 2 == 0) {
            task.alert();
            EXPECT_TRUE(task.wakeRequest());
            task.mayFinish = round;
        } else {
            task.mayFinish = round;
            task.alert();
        }
    }
}

TEST(NotificationTask, AlwaysEndsOnRequest)
{
    for (int round = 0; round < 200; ++round) {
        SteppedTask task;
        task.mayFinish = 1;
        task.start();
        if (round % 2 == 0) {
            ASSERT_TRUE(task.reaches(1));
        }
        task.requestTermination();
        ASSERT_TRUE(waitUntil([&] { return task.ended.load(); }));
    }
}

} // namespace
} // namespace test
