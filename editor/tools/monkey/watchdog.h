#pragma once
// Every action must return within a time limit. The clock restarts whenever an action
// begins or ends (an action that opens a modal dialog returns only when the dialog ends,
// but the actions inside it restart the clock), so only a single stuck step trips it.
// Then the watchdog thread prints the tail of the action log and aborts the process.

#include "editor/tools/monkey/action_log.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace velmora::monkey {

class Watchdog {
public:
    Watchdog(const ActionLog& log, int limitMs);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void begin();
    void end();
    // One step of an action made of many (a keystroke of a typed text): the clock restarts.
    void beat() { lastMs_ = nowMs(); }

    // Begins an action for the lifetime of the object.
    class Scope {
    public:
        explicit Scope(Watchdog& dog) : dog_(dog) { dog_.begin(); }
        ~Scope() { dog_.end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Watchdog& dog_;
    };

private:
    static long long nowMs();
    void watch();

    const ActionLog& log_;
    const int limitMs_;
    std::atomic<int> depth_{0};
    std::atomic<long long> lastMs_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace velmora::monkey
