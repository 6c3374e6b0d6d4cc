// The time limit of vellmap-cli run: a thread that waits for the run or stops it.

#include "cli/watchdog.h"

#include <algorithm>
#include <chrono>

namespace cli {

Watchdog::Watchdog(tavric::Engine& engine, double seconds) : engine_(engine)
{
    if (seconds <= 0) return;
    thread_ = std::thread([this, seconds] {
        std::unique_lock<std::mutex> lock(mutex_);
        // Limits beyond any real run are capped, so the deadline cannot overflow the clock.
        const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(std::min(seconds, 1e9)));
        auto limit = std::chrono::steady_clock::now() + wait;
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
