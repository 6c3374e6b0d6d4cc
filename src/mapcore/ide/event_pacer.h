#pragma once
// Paces the handling of window events while an applet runs: a ticker raises a flag every
// interval, and the engine's line event handles events only when the flag is up. Reading
// the flag costs the line event next to nothing, where asking the clock at every line
// would slow a tight loop down by half.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace mapcore {

class EventPacer {
public:
    explicit EventPacer(std::chrono::milliseconds interval) : interval_(interval) {}
    ~EventPacer() { stop(); }
    EventPacer(const EventPacer&) = delete;
    EventPacer& operator=(const EventPacer&) = delete;

    // Starts ticking (a run begins); the first tick comes one interval later.
    void start();
    // Stops ticking and lowers the flag (the run has ended).
    void stop();
    // True once per tick: the caller handles the waiting events now.
    bool due()
    {
        if (!due_.load(std::memory_order_relaxed)) return false;
        due_.store(false, std::memory_order_relaxed);
        return true;
    }

private:
    std::chrono::milliseconds interval_;
    std::atomic<bool> due_{false};
    std::thread ticker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace mapcore
