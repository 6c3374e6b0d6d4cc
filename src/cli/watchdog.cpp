// The time limit of vellmap-cli run: a thread that waits for the run or stops it.

#include "cli/watchdog.h"

#include <chrono>

namespace cli {

Watchdog::Watchdog(tavric::Engine& engine, double seconds) : engine_(engine)
{
    if (seconds <= 0) return;
    thread_ = std::thread([this, seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        if (!cv_.wait_until(lock, limit, [this] { return done_; })) {
            fired_ = true;
            engine_.stop();
        }
    });
}

void Watchdog::finish()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

}  // namespace cli
