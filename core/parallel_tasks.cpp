/*
 * Threads and the waiting caller draw task indices from one shared counter, so no task is run
 * twice. A task's outcome travels through its future, which keeps an exception until wait fetches
 * it. The task list is complete before the first thread starts and is not resized after.
 */
#include "core/parallel_tasks.h"

#include <algorithm>
#include <system_error>

namespace velmora {

ParallelTasks::ParallelTasks(std::vector<std::function<void()>> tasks, unsigned threads) {
    tasks_.reserve(tasks.size());
    done_.reserve(tasks.size());
    for (std::function<void()>& task : tasks) {
        done_.push_back(tasks_.emplace_back(std::move(task)).get_future());
    }
    threads = std::min<unsigned>(threads, static_cast<unsigned>(tasks_.size()));
    try {
        for (unsigned i = 0; i < threads; ++i) {
            threads_.emplace_back([this] {
                while (!stopping_.load(std::memory_order_relaxed) && runNext()) {
                }
            });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked for: wait runs what none of them takes.
    }
}

ParallelTasks::~ParallelTasks() {
    stopping_.store(true, std::memory_order_relaxed);
    for (std::thread& thread : threads_)
        thread.join();
}

bool ParallelTasks::runNext() {
    const std::size_t task = next_.fetch_add(1);
    if (task >= tasks_.size())
        return false;
    tasks_[task]();
    return true;
}

void ParallelTasks::wait(std::size_t task) {
    // The caller may run earlier tasks first: with next_ at 1, wait(2) can run 1 and then 2.
    while (next_.load() <= task && runNext()) {
    }
    // get uses up the future, so a task can be waited for only once.
    done_[task].get();
}

unsigned ParallelTasks::threadsFor(unsigned limit) {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min(limit, cores > 1 ? cores - 1 : 0u);
}

} // namespace velmora
