// Tasks handed to a few threads: each result is there when its wait returns, whatever the
// number of threads (none: the waiting caller runs them), a task's exception reaches the
// wait for it alone, and leaving early neither hangs nor runs what was never started.

#include "core/parallel_tasks.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace velmora {
namespace {

class ParallelTasksTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ParallelTasksTest, EachResultIsThereWhenItsWaitReturns) {
    constexpr int kTasks = 300;
    std::vector<long> results(kTasks, -1);
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < kTasks; ++i) {
        tasks.push_back([&results, i] {
            long sum = 0;
            for (int k = 0; k <= i * 50; ++k)
                sum += k;
            results[static_cast<std::size_t>(i)] = sum;
        });
    }
    ParallelTasks running(std::move(tasks), GetParam());
    for (int i = 0; i < kTasks; ++i) {
        running.wait(static_cast<std::size_t>(i));
        const long n = i * 50L;
        EXPECT_EQ(results[static_cast<std::size_t>(i)], n * (n + 1) / 2) << i;
    }
}

TEST_P(ParallelTasksTest, AnExceptionReachesTheWaitForItsTaskOnly) {
    std::vector<int> done(5, 0);
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < 5; ++i) {
        tasks.push_back([&done, i] {
            if (i == 2)
                throw std::runtime_error("task 2");
            done[static_cast<std::size_t>(i)] = 1;
        });
    }
    ParallelTasks running(std::move(tasks), GetParam());
    running.wait(0);
    running.wait(1);
    EXPECT_THROW(running.wait(2), std::runtime_error);
    running.wait(3);
    running.wait(4);
    EXPECT_EQ(done, (std::vector<int>{1, 1, 0, 1, 1}));
}

TEST_P(ParallelTasksTest, LeavingEarlyWaitsForWhatRunsAndStartsNothingMore) {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    {
        std::vector<std::function<void()>> tasks;
        for (int i = 0; i < 1000; ++i) {
            tasks.push_back([&] {
                ++started;
                volatile int spin = 0;
                for (int k = 0; k < 20000; ++k)
                    spin = spin + k;
                ++finished;
            });
        }
        ParallelTasks running(std::move(tasks), GetParam());
        running.wait(0);
    }
    EXPECT_EQ(started.load(), finished.load());
    EXPECT_GE(finished.load(), 1);
    if (GetParam() == 0) {
        EXPECT_EQ(finished.load(), 1); // with no threads only what was waited for runs
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, ParallelTasksTest, ::testing::Values(0u, 1u, 3u, 8u));

} // namespace
} // namespace velmora
