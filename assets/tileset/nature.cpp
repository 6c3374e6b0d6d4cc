// Trees, bushes, rocks and other growth, drawn on transparent backgrounds as overlays
// for grass, dirt or forest floor.

#include "textures.h"
#include "tile_catalog.h"

#include <cmath>
#include <memory>
#include <tuple>

namespace art {
namespace {

// Paints plants, stones and a puddle, each on its own canvas, and registers them in the catalog.
// Most painters stack shapes from the bottom up and pass the canvas through placedObject() as the
// last step; the puddle is returned as painted. Random variation comes from generators with fixed
// seeds, so a rebuild repeats the same pictures, but adding or reordering a random draw changes
// everything drawn after it from that generator. Shape functions are negative inside the outline,
// which the shading code uses as a depth.
constexpr float kN = static_cast<float>(kTileSize);
constexpr float kMid = kN / 2;
constexpr float kTau = 6.2831853f;

Canvas tree(std::uint64_t seed, Rgba leaf, float r, int clumps)
{
    Canvas c(kTileSize, kTileSize);
    foliage(c, kMid, kMid, r, leaf, seed, clumps);
    return placedObject(c, nullptr, 3.0f);
}

// Four stars are stacked from largest to smallest, with radii 28, 21.5, 15 and 8.5 and 11 down to
// 8 spikes. Painting them in another order would bury the small upper tiers.
Canvas pine(std::uint64_t seed)
{
    Canvas c(kTileSize, kTileSize);
    // Tiers of needles seen from above: stars getting smaller and lighter towards the top.
    for (int tier = 0; tier < 4; ++tier) {
        float r = 28 - tier * 6.5f;
        int spikes = 11 - tier;
        std::vector<std::pair<float, float>> pts;
        // Each tier has its own generator, so its turn and spike lengths do not depend on how many
        // draws the tier below made.
        Rng rng(seed + tier);
        float turn = rng.range(0, kTau);
        for (int i = 0; i < spikes * 2; ++i) {
            float a = turn + kTau * i / (spikes * 2);
            // Even points are spike tips with slightly varied length, odd points the notches at 62
            // percent of the radius. The doubled count keeps the alternation intact where the
            // outline closes.
            float rr = (i % 2 == 0) ? r * rng.range(0.9f, 1.0f) : r * 0.62f;
            pts.push_back({kMid + rr * std::cos(a), kMid + rr * std::sin(a)});
        }
        Sdf star = polygon(pts);
        Rgba col = scaled(hex(0x2E5A34), 0.8f + tier * 0.13f);
        c.paint(star, bevel(star, solid(col), 3, 0.5f));
    }
    c.paint(circle(kMid, kMid, 2), hex(0x4A3420));
    return placedObject(c, nullptr, 3.0f);
}

Canvas deadTree(std::uint64_t seed)
{
    Canvas c(kTileSize, kTileSize);
    Rng rng(seed);
    Rgba bark = hex(0x5E4A38);
    for (int i = 0; i < 6; ++i) {
        // Branches sit 60 degrees apart, about 1.05 radians. Two neighbours can lean towards each
        // other by 0.6 at most, so they keep their order around the trunk.
        float a = kTau * i / 6 + rng.range(-0.3f, 0.3f), len = rng.range(18, 27);
        float ex = kMid + len * std::cos(a), ey = kMid + len * std::sin(a);
        c.paint(segment(kMid, kMid, ex, ey, 2.2f - i * 0.1f), bevel(segment(kMid, kMid, ex, ey, 2.2f), solid(bark), 1.2f, 0.5f));
        for (int t = 0; t < 2; ++t) {
            float b = a + rng.range(-0.9f, 0.9f), l2 = rng.range(5, 9), f = rng.range(0.45f, 0.8f);
            // A twig starts 45 to 80 percent of the way along its branch and leaves at up to 0.9
            // radians from the branch's direction.
            float sx = kMid + (ex - kMid) * f, sy = kMid + (ey - kMid) * f;
            c.paint(segment(sx, sy, sx + l2 * std::cos(b), sy + l2 * std::sin(b), 0.9f), scaled(bark, 0.9f));
        }
    }
    // The trunk is painted last to cover the point where all the branches meet.
    Sdf trunk = circle(kMid, kMid, 5.5f);
    c.paint(trunk, bevel(trunk, solid(scaled(bark, 1.1f)), 2.5f, 0.5f));
    return placedObject(c, nullptr, 2.5f);
}

Canvas bush(std::uint64_t seed, Rgba leaf, Rgba blossom)
{
    Canvas c(kTileSize, kTileSize);
    foliage(c, kMid, kMid, 17, leaf, seed, 12, blossom);
    return placedObject(c, nullptr, 1.5f);
}

// Gives a slightly flattened polygon with 7 to 9 corners, shrunk by 1. Even with 9 corners the
// spacing is about 0.70 radians against a combined jitter of 0.4, so the corners stay in order and
// the outline cannot cross itself. Equal arguments give an equal outline, which boulder() relies
// on.
Sdf rockShape(float cx, float cy, float r, std::uint64_t seed)
{
    Rng rng(seed);
    std::vector<std::pair<float, float>> pts;
    int corners = 7 + rng.below(3);
    for (int i = 0; i < corners; ++i) {
        float a = kTau * i / corners + rng.range(-0.2f, 0.2f), rr = r * rng.range(0.75f, 1.05f);
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a) * 0.85f});
    }
    return grow(polygon(pts), -1);
}

void rock(Canvas& c, float cx, float cy, float r, std::uint64_t seed, Rgba stone)
{
    Sdf shape = rockShape(cx, cy, r, seed);
    // Held by shared pointer so that the lambdas below, which capture by value, share one noise
    // object when they are copied.
    auto grain = std::make_shared<PeriodicFbm>(seed + 1, 8, kN, 3);
    // A faceted top: height falls off towards the outline, with a ridge from the noise.
    auto height = [=](float x, float y) { return std::sqrt(clamp01(-shape(x, y) / r)) + 0.25f * grain->at(x, y); };
    c.paint(shape, [=](float x, float y) {
        float light = heightLight(height, x, y, r * 0.9f);
        // Even with no light the stone keeps 0.4 of its colour before the grain is applied. The
        // grain is read at doubled coordinates, so the colour speckle is finer than the ridges in
        // the height.
        return scaled(stone, (0.4f + 0.75f * light) * (0.9f + 0.2f * grain->at(x * 2, y * 2)));
    });
}

Canvas boulder()
{
    Canvas c(kTileSize, kTileSize);
    rock(c, kMid, kMid, 22, 501, hex(0x8E8880));
    // Rebuilds the boulder's outline with the same centre, radius and seed and cuts a circle with
    // it, so the moss cannot spill past the stone. Changes to the rock call above must be repeated
    // here.
    Sdf moss = intersect(rockShape(kMid, kMid, 22, 501), circle(kMid - 10, kMid - 12, 12));
    c.paint(moss, hex(0x5E7A34, 0.45f));
    return placedObject(c, nullptr, 2.2f);
}

Canvas rocks()
{
    Canvas c(kTileSize, kTileSize);
    // These positions are absolute, not offsets from kMid, so they would not move with a different
    // tile size.
    rock(c, 22, 24, 11, 502, hex(0x8A847A));
    rock(c, 42, 36, 13, 503, hex(0x7E786E));
    rock(c, 22, 46, 7, 504, hex(0x948E84));
    rock(c, 44, 16, 5, 505, hex(0x8A847A));
    return placedObject(c, nullptr, 1.4f);
}

Canvas stump()
{
    Canvas c(kTileSize, kTileSize);
    Sdf barkShape = lumpy(kMid, kMid, 13, 1.2f, 506, 9);
    c.paint(barkShape, bevel(barkShape, solid(hex(0x5A4030)), 2, 0.5f));
    c.paint(circle(kMid, kMid, 10.5f), [](float x, float y) {
        float d = std::hypot(x - kMid, y - kMid);
        // The sine repeats about every 3 units, giving roughly three and a half rings across the
        // radius of 10.5. Brightness swings between 0.82 and 1.
        float rings = 0.5f + 0.5f * std::sin(d * 2.1f);
        return scaled(hex(0xC89A62), 0.82f + 0.18f * rings);
    });
    c.paint(segment(kMid, kMid, kMid + 8, kMid - 5, 0.4f), hex(0x5A4030, 0.7f));   // crack
    return placedObject(c, nullptr, 1.2f);
}

Canvas fallenLog()
{
    Canvas c(kTileSize, kTileSize);
    const float angle = -0.5f;
    Sdf body = box(kMid, kMid, 27, 7.5f, 7, angle);
    auto warp = std::make_shared<PeriodicNoise>(507, 4, 16, kN);
    float ca = std::cos(angle), sa = std::sin(angle);
    c.paint(body, [=](float x, float y) {
        // Rotates the point into the log's own axes, so the shading follows its length and width
        // whatever the angle is.
        float along = (x - kMid) * ca + (y - kMid) * sa, across = -(x - kMid) * sa + (y - kMid) * ca;
        // Profile of a round trunk: at 6 from the axis it is sqrt(1 - 0.64) = 0.6, at the edge 0.
        // The clamp guards sqrt at points just beyond the 7.5 half width.
        float round = std::sqrt(clamp01(1 - (across / 7.5f) * (across / 7.5f)));
        float groove = 0.5f + 0.5f * std::sin(across * 2.4f + warp->at(along + 40, across + 40) * 6);
        // The middle factor lights the log from above: 1.2 on the upper edge, where across is
        // negative, down to 0.8 on the lower one.
        return scaled(hex(0x6A4C34), (0.5f + 0.5f * round) * (1 - 0.2f * across / 7.5f) * (0.8f + 0.25f * groove));
    });
    float ex = kMid + 20 * ca, ey = kMid + 20 * sa;
    c.paint(ellipse(ex + 5, ey + 3, 4.2f, 6.8f), [=](float x, float y) {
        float d = std::hypot(x - ex - 5, y - ey - 3);
        return scaled(hex(0xC89A62), 0.85f + 0.15f * std::sin(d * 2.5f));
    });
    foliage(c, kMid - 14, kMid + 10, 5, hex(0x4E8A34), 508, 3);
    return placedObject(c, nullptr, 1.2f);
}

Canvas mushrooms()
{
    Canvas c(kTileSize, kTileSize);
    Rng rng(509);
    for (int i = 0; i < 7; ++i) {
        float x = kMid + rng.range(-16, 16), y = kMid + rng.range(-16, 16), r = rng.range(3, 6.5f);
        Sdf cap = circle(x, y, r);
        c.paint(cap, bevel(cap, solid(vary(hex(0xB83A2A), rng, 0.1f, 0.05f)), r * 0.6f, 0.5f));
        for (int k = 0; k < 4; ++k) {
            // Spots are centred within 0.7 of the cap's radius and are 0.16 of it in size, so they
            // reach 0.86 at most and stay on the cap.
            float a = rng.range(0, kTau), d = rng.range(0, r * 0.7f);
            c.paint(circle(x + d * std::cos(a), y + d * std::sin(a), r * 0.16f), hex(0xF4EEE0));
        }
    }
    return placedObject(c, nullptr, 0.7f);
}

Canvas tallGrass()
{
    Canvas c(kTileSize, kTileSize);
    Rng rng(510);
    for (int clump = 0; clump < 5; ++clump) {
        float cx = kMid + rng.range(-16, 16), cy = kMid + rng.range(-14, 18);
        for (int i = 0; i < 14; ++i) {
            // The angles lie strictly between minus half a turn and zero, where the sine is
            // negative, so every blade points upwards and none lies flat.
            float a = rng.range(-kTau / 2 + 0.2f, -0.2f), len = rng.range(7, 15);
            Rgba col = vary(hex(0x7A9A3E), rng, 0.2f, 0.08f);
            c.paint(segment(cx, cy, cx + len * std::cos(a), cy + len * std::sin(a), 0.7f), col);
        }
    }
    return placedObject(c, nullptr, 0.5f);
}

Canvas flowers()
{
    Canvas c(kTileSize, kTileSize);
    Rng rng(511);
    static const Rgba petals[] = {hex(0xE8D040), hex(0xE86080), hex(0xF4F4F4), hex(0x8A6AD8)};
    for (int i = 0; i < 16; ++i) {
        float x = kMid + rng.range(-24, 24), y = kMid + rng.range(-24, 24);
        // The bound must match the number of entries in petals.
        Rgba col = petals[rng.below(4)];
        for (int k = 0; k < 5; ++k) {
            float a = kTau * k / 5;
            // Neighbouring petals are about 2 apart and 2.6 wide, so they overlap into one bloom;
            // the centre dot painted afterwards covers the middle.
            c.paint(circle(x + 1.7f * std::cos(a), y + 1.7f * std::sin(a), 1.3f), col);
        }
        c.paint(circle(x, y, 0.9f), hex(0xC08020));
        c.paint(segment(x + 2, y + 2, x + 4, y + 4, 0.5f), hex(0x4E7A2C));
    }
    return placedObject(c, nullptr, 0.3f);
}

Canvas puddle()
{
    Canvas c(kTileSize, kTileSize);
    Sdf pool = lumpy(kMid, kMid, 20, 4, 512, 3);
    c.paint(pool, [&](float x, float y) {
        // Depth below the rim drives both colour and opacity. At depth 3 the colour is 30 percent
        // of the way to the dark blue and the opacity is 0.7; opacity levels off at depth 6,
        // colour at 10.
        float d = -pool(x, y);
        return withAlpha(mix(hex(0x4A7A98), hex(0x2A4A6A), clamp01(d / 10)), 0.55f + 0.3f * clamp01(d / 6));
    });
    // Shrinking the pool by 2 first places the pale highlight line inside the water and not on its
    // edge.
    c.paint(ring(grow(pool, -2), 0.5f), hex(0xC8E0F0, 0.35f));
    return c;
}

}  // namespace

void addNature(TileCatalog& catalog)
{
    // For trees the arguments are seed, leaf colour, crown radius and clump count; a new seed
    // gives another tree of the same kind.
    catalog.add("Oak Tree", kNatureLayer, tree(520, hex(0x4A8A32), 27, 16));
    catalog.add("Small Tree", kNatureLayer, tree(521, hex(0x5E9A3A), 18, 9));
    catalog.add("Autumn Tree", kNatureLayer, tree(522, hex(0xC07A2A), 26, 15));
    catalog.add("Pine Tree", kNatureLayer, pine(523));
    catalog.add("Dead Tree", kNatureLayer, deadTree(524));
    catalog.add("Bush", kNatureLayer, bush(525, hex(0x4E8A3A), {}));
    catalog.add("Flowering Bush", kNatureLayer, bush(526, hex(0x4A8236), hex(0xE870A0)));
    catalog.add("Boulder", kNatureLayer, boulder());
    catalog.add("Rocks", kNatureLayer, rocks());
    catalog.add("Tree Stump", kNatureLayer, stump());
    catalog.add("Fallen Log", kNatureLayer, fallenLog());
    catalog.add("Mushrooms", kNatureLayer, mushrooms());
    catalog.add("Tall Grass", kNatureLayer, tallGrass());
    catalog.add("Flowers", kNatureLayer, flowers());
    // Unlike the others, the puddle goes on the floor feature layer.
    catalog.add("Puddle", kFloorFeatureLayer, puddle());
}

}  // namespace art
