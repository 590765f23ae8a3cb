/*
 * Keeps a second thread that wakes about every 50 ms and compares the time since the last restart
 * of the clock with the limit. The threads share just the atomic members and the log.
 */
#include "editor/tools/monkey/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace velmora::monkey {

Watchdog::Watchdog(const ActionLog& log, int limitMs)
    : log_(log), limitMs_(limitMs), lastMs_(nowMs()), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    // The thread reads this object's members, so it must finish before they are destroyed.
    stop_ = true;
    thread_.join();
}

long long Watchdog::nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Watchdog::begin() {
    // The clock is set before the depth rises; otherwise the thread could see an action running
    // with the idle time before it still on the clock, and abort.
    lastMs_ = nowMs();
    ++depth_;
}

void Watchdog::end() {
    --depth_;
    lastMs_ = nowMs();
}

void Watchdog::watch() {
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const long long stuck = nowMs() - lastMs_;
        if (depth_ <= 0 || stuck <= limitMs_)
            continue;
        std::fprintf(stderr, "monkey: FINDING hang: an action did not return within %d ms\n",
                     limitMs_);
        std::fprintf(stderr, "monkey: the last actions:\n");
        for (const std::string& line : log_.tail())
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fflush(stderr);
        std::abort();
    }
}

} // namespace velmora::monkey
