#pragma once
// Which quarters of a cell each member of a smart group covers. Member k of a group is
// the group's start tile plus k; member 0 is the start tile and covers nothing.
// Covering a quarter is the same as the area holding the cell's corner in that quarter,
// so two members fit side by side exactly when they agree on the two corners they share.

#include <array>

namespace art {

inline constexpr unsigned kNW = 1, kNE = 2, kSW = 4, kSE = 8;

inline constexpr int kSmartGroupSize = 16;

inline constexpr std::array<unsigned, kSmartGroupSize> kMemberQuarters = {
    0,                          // 0  start tile, never placed
    kNW | kNE,                  // 1  upper half
    kSW | kSE,                  // 2  lower half
    kNW | kSW,                  // 3  left half
    kNE | kSE,                  // 4  right half
    kSW,                        // 5  outer corner, lower left
    kNW,                        // 6  outer corner, upper left
    kNE,                        // 7  outer corner, upper right
    kSE,                        // 8  outer corner, lower right
    kNW | kNE | kSE,            // 9  inner corner, gap lower left
    kNE | kSW | kSE,            // 10 inner corner, gap upper left
    kNW | kNE | kSW,            // 11 inner corner, gap lower right
    kNW | kSW | kSE,            // 12 inner corner, gap upper right
    kNW | kNE | kSW | kSE,      // 13 full
    kNW | kSE,                  // 14 opposite corners
    kNE | kSW,                  // 15 opposite corners
};

// Quarters along the shared edge, as seen from each side.
inline bool fitLeftRight(unsigned left, unsigned right)
{
    return (((left & kNE) != 0) == ((right & kNW) != 0)) && (((left & kSE) != 0) == ((right & kSW) != 0));
}

inline bool fitTopBottom(unsigned top, unsigned bottom)
{
    return (((top & kSW) != 0) == ((bottom & kNW) != 0)) && (((top & kSE) != 0) == ((bottom & kNE) != 0));
}

}  // namespace art
