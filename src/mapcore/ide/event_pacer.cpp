// The ticker behind the paced event handling of a running applet.

#include "event_pacer.h"

namespace mapcore {

void EventPacer::start()
{
    if (ticker_.joinable()) return;
    stopping_ = false;
    due_.store(false);
    ticker_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, interval_, [this] { return stopping_; })) due_.store(true, std::memory_order_relaxed);
    });
}

void EventPacer::stop()
{
    if (!ticker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    ticker_.join();
    due_.store(false);
}

}  // namespace mapcore
