#pragma once
// The area field shared by all members of a smart group.
//
// A member's area is where field(x, y) >= 0.5. The field is a smooth blend of the four
// corner values (1 where the member covers that quarter), plus a wobble that repeats
// every tile. Along a cell edge the blend depends only on the two corners of that edge,
// and the wobble is the same on both sides of every edge, so any two members that agree
// on their shared corners meet without a seam; where the two corners differ, the
// boundary crosses the edge near its midpoint, wobbling the same way on both sides.

#include "smart_members.h"

#include <functional>

namespace art {

class SmartArea {
public:
    // `wobble` is the periodic boundary noise (0..1, period = tile size), `amount` how far
    // it bends the boundary (below 0.5, so a corner value always wins at the corner).
    SmartArea(unsigned quarters, int size, std::function<float(float, float)> wobble, float amount);

    // The field at any point; outside the tile the blend is held at the edge value.
    float field(float x, float y) const;

private:
    float blend(float x, float y) const;

    unsigned quarters_;
    float size_;
    std::function<float(float, float)> wobble_;
    float amount_;
};

// Coverage of the pixel centred at (x, y) by the area field >= 0.5: 0..1, anti-aliased
// over about a pixel.
float fieldCoverage(const std::function<float(float, float)>& field, float x, float y);

}  // namespace art
