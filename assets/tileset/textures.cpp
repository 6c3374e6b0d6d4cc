// Slab and plank courses, fitted stones, wood grain and the shaders built from them, shared
// by the floor, wall and door families.

#include "textures.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace art {

// Computes the procedural patterns and shapes that the tile painters build on. A SlabLayout fixes
// its joints once, from a seed or as a regular bond; at() then maps a pixel to a slab id and
// distances, from which callers pick a colour with vary and shade it with slabShade. The shader
// and outline builders return closures that own what they need, while glow, flame and foliage
// paint straight onto a canvas, later strokes over earlier ones. Random choices come from seeded
// generators, so the order of the draws is part of the result.
SlabLayout::SlabLayout(std::uint64_t seed, float period, std::vector<float> courseHeights, float minLength, float maxLength)
    : period_(period)
{
    Rng rng(seed);
    float top = 0;
    for (float h : courseHeights) {
        courseTop_.push_back(top);
        courseHeight_.push_back(h);
        top += h;
        // Joints: walk along the course from a random start; the last slab takes what is
        // left so that the course closes on itself after one period.
        std::vector<float> joints;
        float start = rng.range(0, period), pos = 0;
        while (true) {
            joints.push_back(std::fmod(start + pos, period));
            float len = rng.range(minLength, maxLength);
            // Stops before a sliver is left over, so the closing slab may be longer than
            // maxLength. With period 64 and lengths 40 to 64, even the shortest draw leaves 24,
            // which is under 30, and the course gets a single joint.
            if (period - pos - len < minLength * 0.75f) break;
            pos += len;
        }
        // Joints that ran past the period were wrapped to small values, and the search in at()
        // needs them ascending.
        std::sort(joints.begin(), joints.end());
        joints_.push_back(joints);
    }
}

SlabLayout SlabLayout::regular(float period, int courses, int perCourse)
{
    SlabLayout s;
    s.period_ = period;
    float h = period / courses, len = period / perCourse;
    for (int c = 0; c < courses; ++c) {
        s.courseTop_.push_back(c * h);
        s.courseHeight_.push_back(h);
        std::vector<float> joints;
        // With period 64 and 4 slabs, even courses get 0, 16, 32, 48 and odd ones 8, 24, 40, 56.
        // The half shift stays below the period, so no sorting is needed.
        for (int i = 0; i < perCourse; ++i) joints.push_back(i * len + (c % 2 ? len / 2 : 0));
        s.joints_.push_back(joints);
    }
    return s;
}

SlabHit SlabLayout::at(float x, float y) const
{
    // The second fmod brings negative input into range: -3 with period 64 becomes 61.
    x = std::fmod(std::fmod(x, period_) + period_, period_);
    y = std::fmod(std::fmod(y, period_) + period_, period_);
    // Needs at least one course. The last one takes every y beyond its top, so the heights should
    // add up to the period or hit.bottom turns negative.
    std::size_t c = 0;
    while (c + 1 < courseTop_.size() && y >= courseTop_[c + 1]) ++c;
    const auto& j = joints_[c];
    // The slab starts at the last joint at or before x (wrapping round the period).
    std::size_t i = j.size() - 1;
    for (std::size_t k = 0; k < j.size(); ++k)
        if (j[k] <= x) i = k;
    float start = j[i], end = (i + 1 < j.size()) ? j[i + 1] : j[0] + period_;
    if (x < start) {
        start -= period_;
    }
    if (end <= start) end += period_;
    SlabHit hit;
    // Unique as long as a course has at most 64 joints: course 2, joint 1 gives 129. Pixels before
    // the first joint share the id of the last slab, so a slab crossing the tile's border keeps
    // one colour.
    hit.id = static_cast<int>(c * 64 + i);
    hit.left = x - start;
    hit.right = end - x;
    hit.top = y - courseTop_[c];
    hit.bottom = courseTop_[c] + courseHeight_[c] - y;
    hit.length = end - start;
    hit.depth = courseHeight_[c];
    hit.u = hit.left / hit.length;
    hit.v = hit.top / hit.depth;
    return hit;
}

Rgba slabShade(Rgba slab, const SlabHit& hit, Rgba mortar, float joint, float rim, float strength)
{
    float edge = std::min(std::min(hit.left, hit.right), std::min(hit.top, hit.bottom));
    float lit = 1 - clamp01(std::min(hit.left, hit.top) / rim);
    float dark = 1 - clamp01(std::min(hit.right, hit.bottom) / rim);
    // Near the upper right and lower left corners both rims apply and partly cancel out.
    Rgba c = scaled(slab, 1 + strength * (lit * 0.8f - dark));
    return mix(mortar, c, smoothstep(joint - 0.6f, joint + 0.6f, edge));
}

Rgba stoneShade(Rgba stone, const VoronoiHit& hit, float x, float y, Rgba mortar, float joint, float roundness)
{
    float edge = (hit.f2 - hit.f1) * 0.5f;
    float dx = x - hit.cx, dy = y - hit.cy, len = std::hypot(dx, dy);
    // Cosine between the pixel's direction from (hit.cx, hit.cy) and the upper left: 1 towards the
    // light, -1 away from it. The length test avoids dividing by zero at that point.
    float facing = len > 1e-4f ? -(dx + dy) / (len * 1.41421356f) : 0;
    float slope = 1 - clamp01(edge / roundness);
    float dome = 0.88f + 0.12f * clamp01(edge / (roundness * 2));
    Rgba c = scaled(stone, dome * (1 + facing * slope * 0.45f));
    return mix(mortar, c, smoothstep(joint - 0.6f, joint + 0.6f, edge));
}

Rgba vary(Rgba c, Rng& rng, float brightness, float warmth)
{
    float b = 1 + rng.range(-brightness, brightness);
    // Warmth moves red and blue in opposite directions and leaves green alone. Each call takes two
    // draws, brightness first, so changing that shifts everything drawn later from a shared
    // generator.
    float w = rng.range(-warmth, warmth);
    return {c.r * b * (1 + w), c.g * b, c.b * b * (1 - w), c.a};
}

Rgba vary(Rgba c, int id, std::uint64_t seed, float brightness, float warmth)
{
    // A fresh generator per id gives every pixel of one slab the same colour, in whatever order
    // pixels are painted.
    Rng rng(seed * 1000003ull + static_cast<std::uint64_t>(id) * 7919ull);
    return vary(c, rng, brightness, warmth);
}

float woodGrain(const PeriodicNoise& warp, float x, float y, float lines)
{
    float w = warp.at(x, y);
    // `lines` counts half waves per pixel: at 0.7 a full light and dark cycle takes about 2.9
    // pixels.
    float s = std::sin((y * lines + w * 9.0f) * 3.14159265f);
    return 0.5f + 0.5f * s;
}

Canvas placedObject(Canvas object, const Canvas* under, float lift)
{
    // `object` is a by-value copy, so the caller's canvas keeps no outline.
    outlineAlpha(object, hex(0x1A140E, 0.85f), 0.8f);
    Canvas out(object.width(), object.height());
    if (under) out.composite(*under);
    drawWithShadow(out, object, 1.5f * lift, 2.0f * lift, 1, 0.45f);
    return out;
}

Shader woodShader(std::uint64_t seed, Rgba wood, float plank, bool alongX)
{
    // Held by shared pointer because the shader outlives this call.
    auto warp = std::make_shared<PeriodicNoise>(seed, 3, 12, 64.0f);
    return [=](float x, float y) {
        float a = alongX ? x : y, b = alongX ? y : x;
        // floor, not a plain cast, keeps planks whole below zero: b = -1 with plank 8 gives k = -1
        // and local = 7.
        int k = static_cast<int>(std::floor(b / plank));
        float local = b - k * plank;
        Rgba w = vary(wood, k, seed, 0.08f, 0.04f);
        // Shifting by 17 per plank keeps the grain from running on across a seam.
        float g = woodGrain(*warp, a + k * 17.0f, local, 0.7f);
        w = scaled(w, 0.82f + 0.22f * g);
        float seam = std::min(local, plank - local);
        return mix(scaled(w, 0.45f), w, smoothstep(0.2f, 0.9f, seam));
    };
}

Shader metalShader(Rgba base, std::uint64_t seed)
{
    auto brushed = std::make_shared<PeriodicNoise>(seed, 2, 24, 64.0f);
    return [=](float x, float y) { return scaled(base, 0.88f + 0.22f * brushed->at(x, y)); };
}

void glow(Canvas& c, float cx, float cy, float radius, Rgba colour)
{
    c.paint(circle(cx, cy, radius), [=](float x, float y) {
        // Squaring t gives a quarter of the alpha at half the radius. The radius must be above
        // zero.
        float t = 1 - clamp01(std::hypot(x - cx, y - cy) / radius);
        return withAlpha(colour, colour.a * t * t);
    });
}

void flame(Canvas& c, float cx, float cy, float size)
{
    Sdf outer = unite(circle(cx, cy, size), polygon({{cx - size * 0.95f, cy - size * 0.2f}, {cx, cy - size * 2.2f},
                                                      {cx + size * 0.95f, cy - size * 0.2f}}));
    c.paint(outer, hex(0xE8561A));
    Sdf mid = moved(unite(circle(cx, cy, size * 0.65f), polygon({{cx - size * 0.6f, cy - size * 0.1f},
                                                               {cx, cy - size * 1.5f}, {cx + size * 0.6f, cy - size * 0.1f}})),
                    0, size * 0.15f);
    c.paint(mid, hex(0xFFB43A));
    c.paint(circle(cx, cy + size * 0.2f, size * 0.35f), hex(0xFFF2B0));
}

// A round shape with a wobbly outline: radius r plus a few lobes.
Sdf lumpy(float cx, float cy, float r, float wobble, std::uint64_t seed, int lobes)
{
    Rng rng(seed);
    float p1 = rng.range(0, 6.2831853f), p2 = rng.range(0, 6.2831853f);
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        // Whole-number lobes make the outline meet itself where atan2 jumps from pi to -pi. The
        // weights add up to 1, so the radius stays within r plus or minus wobble.
        float rr = r + wobble * (std::sin(a * lobes + p1) * 0.7f + std::sin(a * (lobes + 3) + p2) * 0.3f);
        return (std::hypot(x - cx, y - cy) - rr) * 0.9f;
    };
}

// Foliage: a crown of overlapping leaf clumps, each lit from the upper left.
void foliage(Canvas& c, float cx, float cy, float r, Rgba leaf, std::uint64_t seed, int clumps, Rgba blossom)
{
    Sdf crown = lumpy(cx, cy, r, r * 0.12f, seed, 7);
    c.paint(crown, bevel(crown, solid(scaled(leaf, 0.55f)), r * 0.5f, 0.6f));
    Rng rng(seed + 1);
    PeriodicFbm speckle(seed + 2, 32, 64.0f, 1);
    for (int i = 0; i < clumps; ++i) {
        // The square root spreads clumps evenly over the disc; a plain uniform distance would
        // crowd them at the centre.
        float a = rng.range(0, 6.2831853f), d = r * 0.78f * std::sqrt(rng.uniform());
        float x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        float cr = rng.range(r * 0.22f, r * 0.36f);
        // Clumps further up and to the left are higher, so a little lighter.
        float height = 1 + 0.25f * (-(x - cx) - (y - cy)) / (r * 1.4f) + rng.range(-0.08f, 0.08f);
        Rgba col = scaled(vary(leaf, rng, 0.08f, 0.06f), height);
        Sdf clump = lumpy(x, y, cr, cr * 0.15f, seed + 10 + i, 5);
        // Lobes reach at most 0.15 * cr beyond cr, which the 2 pixel margin covers up to a cr of
        // about 13.
        c.paint(clump, bevel(clump, [&, col](float px, float py) { return scaled(col, 0.88f + 0.24f * speckle.at(px, py)); },
                             cr * 0.8f, 0.55f),
                x - cr - 2, y - cr - 2, x + cr + 2, y + cr + 2);
    }
    if (blossom.a > 0)
        for (int i = 0; i < clumps * 2; ++i) {
            // Blossoms draw after all clumps, so turning them on leaves the leaves unchanged.
            float a = rng.range(0, 6.2831853f), d = r * 0.85f * std::sqrt(rng.uniform());
            float x = cx + d * std::cos(a), y = cy + d * std::sin(a);
            c.paint(circle(x, y, 1.3f), vary(blossom, rng, 0.1f, 0.05f), x - 3, y - 3, x + 3, y + 3);
            c.paint(circle(x, y, 0.5f), hex(0xFFF0A0), x - 2, y - 2, x + 2, y + 2);
        }
}

}  // namespace art
