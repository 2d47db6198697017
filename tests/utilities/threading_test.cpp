#include "utilities/threading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;

TEST(Threading, ADelayLastsItsTimeAndOneBelowZeroNone)
{
    const auto start = std::chrono::steady_clock::now();
    NS_Utilities::milisecondDelay(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);

    // A remaining time that has run out must not sleep for weeks.
    auto negative = std::async(std::launch::async, [] { NS_Utilities::milisecondDelay(-1); });
    EXPECT_EQ(negative.wait_for(10s), std::future_status::ready);
}

} // namespace
