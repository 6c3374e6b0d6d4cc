// The blended corner field that gives the members of a smart group one continuous area.

#include "smart_area.h"

#include "painter.h"

#include <algorithm>
#include <cmath>

namespace art {

SmartArea::SmartArea(unsigned quarters, int size, std::function<float(float, float)> wobble, float amount)
    : quarters_(quarters), size_(static_cast<float>(size)), wobble_(std::move(wobble)), amount_(amount)
{
}

float SmartArea::blend(float x, float y) const
{
    float su = smoothstep(0, 1, x / size_), sv = smoothstep(0, 1, y / size_);
    auto c = [&](unsigned q) { return (quarters_ & q) ? 1.0f : 0.0f; };
    float f = c(kNW) * (1 - su) * (1 - sv) + c(kNE) * su * (1 - sv) + c(kSW) * (1 - su) * sv + c(kSE) * su * sv;
    // Opposite corners alone meet at a saddle whose blend is exactly 0.5 in the middle;
    // a dip there keeps them two separate pieces. The dip and its slope vanish at the
    // edges, so the neighbours never see it.
    bool nwse = quarters_ == (kNW | kSE), nesw = quarters_ == (kNE | kSW);
    if (nwse || nesw) {
        float u = clamp01(x / size_), v = clamp01(y / size_);
        float bu = 4 * u * (1 - u), bv = 4 * v * (1 - v);
        f -= 0.32f * bu * bu * bv * bv;
    }
    return f;
}

float SmartArea::field(float x, float y) const
{
    return blend(x, y) + amount_ * (wobble_(x, y) - 0.5f) * 2;
}

float fieldCoverage(const std::function<float(float, float)>& field, float x, float y)
{
    float g = field(x, y);
    float gx = field(x + 0.5f, y) - field(x - 0.5f, y);
    float gy = field(x, y + 0.5f) - field(x, y - 0.5f);
    float w = std::max(std::hypot(gx, gy) * 0.6f, 1e-4f);
    return smoothstep(0.5f - w, 0.5f + w, g);
}

}  // namespace art
