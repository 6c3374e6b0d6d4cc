// The linear congruential generator behind random maps.

#include "random_source.h"

#include <chrono>

namespace mapcore {

// A positive-range below and each real advance the single 32-bit state one step.
void RandomSource::seedFromClock()
{
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                 std::chrono::system_clock::now().time_since_epoch().count();
    state_ = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::uint32_t RandomSource::next()
{
    state_ = state_ * 0x08088405u + 1u;
    return state_;
}

int RandomSource::below(int range)
{
    if (range <= 0) return 0;
    // The product's high half scales the draw into range: 0x80000000 with range 6 gives 3, and
    // 0xFFFFFFFF gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(next()) * static_cast<std::uint32_t>(range)) >> 32);
}

double RandomSource::real() { return next() / 4294967296.0; }

}  // namespace mapcore
