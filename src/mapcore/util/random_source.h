#pragma once
// The program's one pseudo-random generator; random maps draw from it. A linear
// congruential generator of the classic Pascal kind: small, fast, and the same sequence
// on every platform for a given seed.

#include <cstdint>

namespace mapcore {

class RandomSource {
public:
    void seed(std::uint32_t value) { state_ = value; }
    void seedFromClock();
    std::uint32_t state() const { return state_; }

    // A uniformly random integer 0 .. range - 1 (0 when range is not positive).
    int below(int range);
    // A uniformly random integer low .. high.
    int between(int low, int high) { return low + below(high - low + 1); }
    // A real number in [0, 1).
    double real();

private:
    std::uint32_t next();

    std::uint32_t state_ = 0;
};

}  // namespace mapcore
