#pragma once
// Stops a running applet when its time limit passes, unless the run ends first.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tavric/engine.h"

namespace cli {

class Watchdog {
public:
    // No limit when `seconds` is not positive.
    Watchdog(tavric::Engine& engine, double seconds);
    ~Watchdog() { finish(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The run has ended: the watchdog stands down.
    void finish();
    bool fired() const { return fired_; }

private:
    tavric::Engine& engine_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
};

}  // namespace cli
