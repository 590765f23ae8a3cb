#pragma once
// Runs independent tasks on a few threads of their own, handing them out in the order
// given, while the caller uses their results in that same order: wait(i) returns once task
// i is done (the caller runs it itself when no thread has taken it yet) and passes on
// what it threw. Tasks must not touch each other's data; each result is the caller's
// after its wait.

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace velmora {

class ParallelTasks {
public:
    ParallelTasks(std::vector<std::function<void()>> tasks, unsigned threads);
    ParallelTasks(const ParallelTasks&) = delete;
    ParallelTasks& operator=(const ParallelTasks&) = delete;
    // Tasks not started by then are left undone; the running ones are waited for.
    ~ParallelTasks();

    void wait(std::size_t task);

    // A thread count for side work on this machine: one less than it has, at most limit.
    static unsigned threadsFor(unsigned limit);

private:
    bool runNext();

    std::vector<std::packaged_task<void()>> tasks_;
    std::vector<std::future<void>> done_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

} // namespace velmora
