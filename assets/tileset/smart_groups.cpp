// The four smart groups (forest, water, mountains, swamp): a badge icon as the start
// tile, then the fifteen area pieces. Every texture inside an area repeats with the
// tile, so pieces placed side by side continue each other.

#include "smart_area.h"
#include "textures.h"
#include "tile_catalog.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace art {
namespace {

using Field = std::function<float(float, float)>;

// Describes each terrain group as a set of colours, fields and shadow settings, and paints all
// groups through one shared path. A look function builds its noise, tables and detail pictures
// once and captures them in closures; addGroup then paints the badge and the area pieces from that
// look. For every pixel paintArea evaluates the area field, derives coverage from it and asks the
// look's inside function for the colour. The closures hold their textures through shared pointers,
// so these live as long as the look does.
struct GroupLook {
    std::string name;
    int layer = 0;
    Rgba badgeGround;
    Field wobble;             // periodic, 0..1
    // The wobble is centred on 0.5 and doubled before use, so 0.25 shifts the field by at most
    // 0.25 either way.
    float amount = 0.25f;     // how far the wobble bends the boundary
    // Colour inside the area; `field` is the area's field, g its value at (x, y).
    std::function<Rgba(const Field& field, float x, float y, float g)> inside;
    float shadowDx = 0, shadowDy = 0, shadowOpacity = 0;  // cast on the ground outside
    float bankShadow = 0;     // shade cast into the area by its own upper-left bank
};

Canvas paintArea(const GroupLook& look, const Field& field, const Sdf& clip = nullptr)
{
    const int n = kTileSize;
    Canvas c(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // An empty clip is skipped. Otherwise pixels are cut hard at the clip outline, without
            // anti-aliasing.
            if (clip && clip(fx, fy) > 0) continue;
            if (look.shadowOpacity > 0) {
                // Reads the field back along the shadow offset, so ground to the lower right of
                // the area finds the area and darkens. It is blended first so that the area then
                // covers it.
                float s = smoothstep(0.47f, 0.58f, field(fx - look.shadowDx, fy - look.shadowDy));
                c.blend(x, y, hex(0x101808), s * look.shadowOpacity);
            }
            float cover = fieldCoverage(field, fx, fy);
            if (cover <= 0) continue;
            float g = field(fx, fy);
            Rgba col = look.inside(field, fx, fy, g);
            if (look.bankShadow > 0) {
                // The descending edges make low field values give full shade. If the field 2.5
                // pixels to the upper left is 0.46, s is 0.5 and a bankShadow of 0.35 scales the
                // colour by 0.825.
                float s = smoothstep(0.52f, 0.4f, field(fx - 2.5f, fy - 2.5f));
                col = scaled(col, 1 - look.bankShadow * s);
            }
            // Alpha is forced to 1 so that coverage alone decides the edge, whatever alpha the
            // look returned.
            c.blend(x, y, withAlpha(col, 1), cover);
        }
    return c;
}

// The start tile: a framed badge showing a round patch of the area.
Canvas paintBadge(const GroupLook& look)
{
    const float n = kTileSize, mid = n / 2;
    Canvas c(kTileSize, kTileSize);
    Sdf plate = box(mid, mid, 29, 29, 9);
    PeriodicFbm grain(0xBAD6E, 8, n, 3);
    c.paint(plate, bevel(plate, grainy(solid(look.badgeGround), grain, 0.12f), 3, 0.35f));
    // Stands in for a SmartArea field: 1 up to 14 pixels from the centre, 0 from 31, and 0.5 at
    // 22.5, where the wobble bends the round boundary. It captures locals by reference and is used
    // only within this function.
    Field blob = [&](float x, float y) {
        float f = 1 - smoothstep(14, 31, std::hypot(x - mid, y - mid));
        return f + look.amount * (look.wobble(x, y) - 0.5f) * 2;
    };
    // The hard clip edge, 2 pixels inside the plate, falls beneath the light band drawn below,
    // which covers depths of 1.6 to 2.8.
    c.composite(paintArea(look, blob, grow(plate, -2)));
    c.paint(ring(plate, 1.2f), hex(0x2E2418, 0.9f));
    c.paint(ring(grow(plate, -2.2f), 0.6f), hex(0xF2E6C0, 0.55f));
    return c;
}

void addGroup(TileCatalog& catalog, const GroupLook& look)
{
    catalog.add(look.name, look.layer, paintBadge(look), false, true);
    // Index 0 is the badge added above, so the pieces start at 1 and look up their covered
    // quarters by the same index.
    for (int k = 1; k < kSmartGroupSize; ++k) {
        SmartArea area(kMemberQuarters[static_cast<std::size_t>(k)], kTileSize, look.wobble, look.amount);
        // Refers to the area of this pass only, which is enough because paintArea finishes before
        // the pass ends.
        Field field = [&area](float x, float y) { return area.field(x, y); };
        catalog.add(look.name + " " + std::to_string(k), look.layer, paintArea(look, field));
    }
}

// ---- forest -----------------------------------------------------------------------

// Tree crowns scattered over the tile, repeating with it: a dome per crown.
class Crowns {
public:
    // An id of -1 with height 0 means that no crown covers the point.
    struct Hit {
        float h = 0;
        int id = -1;
    };
    explicit Crowns(std::uint64_t seed)
    {
        Rng rng(seed);
        const int grid = 3;
        float step = static_cast<float>(kTileSize) / grid;
        // The middle row is shifted by half a step, so crowns interlock instead of lining up. A
        // crown may end up past the right border; the wrapped copies in paint and at bring it back
        // on the other side.
        for (int j = 0; j < grid; ++j)
            for (int i = 0; i < grid; ++i)
                crowns_.push_back({(i + 0.5f + (j % 2) * 0.5f) * step + rng.range(-3, 3), (j + 0.5f) * step + rng.range(-3, 3),
                                   rng.range(12.5f, 15.5f), rng.range(0.85f, 1.0f)});
    }
    // The canopy as seen from above: every crown drawn as foliage, repeating with the tile.
    Canvas paint() const
    {
        static const Rgba tones[] = {hex(0x356A28), hex(0x43782C), hex(0x2E6026), hex(0x4E7E2A), hex(0x3A6E36), hex(0x487428)};
        const int n = kTileSize;
        Canvas c(n, n);
        c.fill(hex(0x1C3416));
        // Crowns are painted in index order, each with its shadow first, so a later crown lies
        // over earlier ones and shades them.
        for (std::size_t k = 0; k < crowns_.size(); ++k) {
            const auto& cr = crowns_[k];
            // The centre is moved by 2 and the reach enlarged to 1.5 radii so that one test covers
            // both the crown and its offset shadow.
            forEachWrap(n, cr.x + 2, cr.y + 2, cr.r * 1.5f, [&](float dx, float dy) {
                // Each crown shades the ones below it a little towards the lower right.
                float sx = cr.x + dx + 3, sy = cr.y + dy + 4;
                c.paint(circle(sx, sy, cr.r * 1.05f), [=](float x, float y) {
                    float t = clamp01(1 - std::hypot(x - sx, y - sy) / (cr.r * 1.05f));
                    return hex(0x0C1A08, 0.6f * smoothstep(0.0f, 0.35f, t));
                });
                // The number passed depends on k alone, so every wrapped copy of a crown gets the
                // same one.
                foliage(c, cr.x + dx, cr.y + dy, cr.r * 1.05f, tones[k % 6], 0xF0E60 + k, 8);
            });
        }
        return c;
    }
    Hit at(float x, float y) const
    {
        Hit best;
        const float n = kTileSize;
        for (std::size_t k = 0; k < crowns_.size(); ++k) {
            const auto& c = crowns_[k];
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    // Distance in crown radii to one of nine copies, so crowns across the border
                    // count too. The highest dome wins; halfway out, d = 0.5 gives 0.75 of the
                    // crown's top.
                    float d = std::hypot(x - c.x - i * n, y - c.y - j * n) / c.r;
                    if (d >= 1) continue;
                    float h = (1 - d * d) * c.top;   // soft dome: no cliff at the rim, so the boundary bends smoothly
                    if (h > best.h) best = {h, static_cast<int>(k)};
                }
        }
        return best;
    }

private:
    struct Crown {
        float x, y, r, top;
    };
    std::vector<Crown> crowns_;
};

GroupLook forestLook()
{
    auto crowns = std::make_shared<Crowns>(0xF0E57);
    // The table samples the crowns during construction and does not keep the function, so
    // capturing the local by reference is enough here. It holds four samples per pixel along each
    // axis.
    auto canopy = std::make_shared<PeriodicTable>([&](float x, float y) { return crowns->at(x, y).h; },
                                                  static_cast<float>(kTileSize), kTileSize * 4);
    auto rough = std::make_shared<PeriodicFbm>(0xF0E58, 4, kTileSize, 3);
    auto leaves = std::make_shared<Canvas>(crowns->paint());
    GroupLook look;
    look.name = "Forest";
    look.layer = kNatureLayer;
    look.badgeGround = hex(0x8DB360);
    // The weights add up to 1, which keeps the wobble in 0..1. Using the crown domes makes the
    // forest edge bulge around the painted trees.
    look.wobble = [=](float x, float y) { return 0.7f * canopy->at(x, y) + 0.3f * rough->at(x, y); };
    look.amount = 0.3f;
    look.inside = [=](const Field&, float x, float y, float g) {
        // Pixel centres arrive as x + 0.5, so truncation gives back the pixel index in the
        // prepainted canopy.
        int px = static_cast<int>(x) % kTileSize, py = static_cast<int>(y) % kTileSize;
        // Darkens the edge: 0.7 at the boundary, 0.85 at g = 0.56 and full brightness from 0.62.
        float rim = 0.7f + 0.3f * smoothstep(0.5f, 0.62f, g);
        return scaled(leaves->at(px, py), rim);
    };
    look.shadowDx = 3;
    look.shadowDy = 4;
    look.shadowOpacity = 0.45f;
    return look;
}

// ---- water ------------------------------------------------------------------------

GroupLook waterLook()
{
    auto shore = std::make_shared<PeriodicFbm>(0x3A7E5, 2, kTileSize, 3, 0.42f);
    auto swell = std::make_shared<PeriodicFbm>(0x3A7E6, 4, kTileSize, 3);
    GroupLook look;
    look.name = "Water";
    look.layer = kFloorFeatureLayer;
    look.badgeGround = hex(0xD8C690);
    look.wobble = [=](float x, float y) { return shore->at(x, y); };
    look.amount = 0.33f;
    look.inside = [=](const Field&, float x, float y, float g) {
        float depth = smoothstep(0.5f, 0.95f, g);
        Rgba c = mix(hex(0x5FB4C2), hex(0x1D5585), depth);
        const float tau = 6.2831853f;
        // Whole numbers of waves fit the tile, five down and one across, so the phase differs by
        // full turns at the borders and the pattern continues. Fractional factors would leave a
        // seam.
        float wave = std::sin(tau * (y * 5 + x * 1) / kTileSize + 6 * swell->at(x, y));
        float crest = smoothstep(0.75f, 0.98f, wave);
        c = mix(c, hex(0xBFE6EC), crest * 0.35f);
        // Swapping x and y takes a second, different-looking pattern from the same noise, which
        // still tiles because its period is equal on both axes.
        c = scaled(c, 0.92f + 0.16f * swell->at(y, x));
        // Full foam at the boundary, fading to none at g = 0.57.
        float foam = smoothstep(0.57f, 0.5f, g);
        return mix(c, hex(0xE8F3EE), foam * 0.7f);
    };
    look.bankShadow = 0.35f;
    return look;
}

// ---- mountains --------------------------------------------------------------------

// Mountain peaks scattered over the tile, repeating with it: ridged cones.
float peakHeight(float x, float y)
{
    struct Peak {
        float x, y, r, top, phase;
    };
    // Built once on the first call from a fixed seed, so every later call sees the same peaks.
    static const std::vector<Peak> peaks = [] {
        std::vector<Peak> p;
        Rng rng(0x40A20);
        // Two main peaks on a diagonal, so neighbouring tiles interleave them.
        p.push_back({rng.range(14, 20), rng.range(14, 20), 31, 1.0f, rng.range(0, 6.28f)});
        p.push_back({rng.range(44, 50), rng.range(44, 50), 30, 0.92f, rng.range(0, 6.28f)});
        // Low shoulders between the peaks.
        p.push_back({rng.range(44, 50), rng.range(12, 18), 18, 0.55f, rng.range(0, 6.28f)});
        p.push_back({rng.range(12, 18), rng.range(44, 50), 17, 0.5f, rng.range(0, 6.28f)});
        return p;
    }();
    const float n = kTileSize;
    float best = 0;
    for (const auto& p : peaks)
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                float dx = x - p.x - i * n, dy = y - p.y - j * n;
                float d = std::hypot(dx, dy) / p.r;
                if (d >= 1) continue;
                float a = std::atan2(dy, dx);
                // The factor 2.5 cuts five creases around the cone. Where the angle jumps by a
                // full turn the argument jumps by 5 pi, which the absolute sine does not notice,
                // so no seam appears. Multiplying by d lets the creases fade out at the summit.
                float ridge = 1 - 0.3f * std::fabs(std::sin(a * 2.5f + p.phase)) * d;
                best = std::max(best, p.top * (1 - d) * ridge);
            }
    return best;
}

GroupLook mountainLook()
{
    auto edge = std::make_shared<PeriodicFbm>(0x40A17, 2, kTileSize, 4);
    auto peaks = std::make_shared<PeriodicTable>(peakHeight, static_cast<float>(kTileSize), kTileSize * 4);
    auto grit = std::make_shared<PeriodicFbm>(0x40A19, 16, kTileSize, 2);
    // Colour and light both use this height, so they agree. The foot factor pulls the rock down to
    // the ground near the boundary, and the grit adds slight roughness everywhere.
    auto height = [=](const Field& field, float x, float y) {
        float g = field(x, y);
        float foot = smoothstep(0.4f, 0.75f, g);
        return foot * (0.15f + 0.85f * peaks->at(x, y)) + 0.04f * grit->at(x, y);
    };
    GroupLook look;
    look.name = "Mountains";
    look.layer = kWallLayer;
    look.badgeGround = hex(0x9DB36A);
    look.wobble = [=](float x, float y) { return 0.55f * edge->at(x, y) + 0.45f * peaks->at(x, y); };
    look.amount = 0.28f;
    look.inside = [=](const Field& field, float x, float y, float g) {
        float h = height(field, x, y);
        // Calls height four more times around the point; the factor 22 exaggerates the slopes so
        // that they show in the shading.
        float light = heightLight([&](float a, float b) { return height(field, a, b); }, x, y, 22);
        Rgba rock = mix(hex(0x8A7458), hex(0x9A968C), smoothstep(0.15f, 0.55f, h));
        // The grit moves the snow line by up to 0.05 in height, which frays it.
        float snow = smoothstep(0.7f, 0.76f, h + (grit->at(x, y) - 0.5f) * 0.1f);
        rock = mix(rock, hex(0xF2F4F8), snow);
        float rim = 0.75f + 0.25f * smoothstep(0.5f, 0.56f, g);
        return scaled(rock, (0.42f + 0.72f * light) * (0.84f + 0.3f * grit->at(x, y)) * rim);
    };
    look.shadowDx = 4;
    look.shadowDy = 4;
    look.shadowOpacity = 0.45f;
    return look;
}

// ---- swamp ------------------------------------------------------------------------

Canvas swampDetails()
{
    const int n = kTileSize;
    Canvas d(n, n);
    Rng rng(0x5A4B);
    for (int k = 0; k < 7; ++k) {
        // All random values of a pad are drawn before the wrapping call, so copies on opposite
        // borders match.
        float cx = rng.range(0, n), cy = rng.range(0, n), r = rng.range(2.8f, 4.6f), turn = rng.range(0, 6.28f);
        bool flower = rng.uniform() < 0.3f;
        forEachWrap(n, cx, cy, r + 2, [&](float dx, float dy) {
            float x = cx + dx, y = cy + dy;
            // A wedge from the pad's centre, 0.35 radians to each side of turn. Its length of 8
            // exceeds the largest radius of 4.6, so it cuts right through the rim.
            Sdf notch = polygon({{x, y}, {x + 8 * std::cos(turn - 0.35f), y + 8 * std::sin(turn - 0.35f)},
                                 {x + 8 * std::cos(turn + 0.35f), y + 8 * std::sin(turn + 0.35f)}});
            Sdf pad = subtract(circle(x, y, r), notch);
            // A slightly larger dark shape goes down first and remains visible as a soft outline
            // around the pad.
            d.paint(grow(pad, 0.8f), hex(0x1E2A14, 0.5f), x - r - 2, y - r - 2, x + r + 2, y + r + 2);
            d.paint(pad, bevel(pad, solid(hex(0x6E9C38)), 1.5f, 0.5f), x - r - 1, y - r - 1, x + r + 1, y + r + 1);
            if (flower) d.paint(circle(x - 1, y - 1, 1.3f), hex(0xF2C6D8), x - 3, y - 3, x + 1, y + 1);
        });
    }
    for (int k = 0; k < 5; ++k) {
        float cx = rng.range(0, n), cy = rng.range(0, n);
        int blades = 5 + rng.below(3);
        std::vector<float> angles, lengths;
        for (int b = 0; b < blades; ++b) {
            // y grows downwards, so these negative angles fan the blades upwards.
            angles.push_back(rng.range(-2.3f, -0.8f));
            lengths.push_back(rng.range(5, 9));
        }
        // The reach of 10 covers the longest blade, just under 9, plus its half width of 0.55.
        forEachWrap(n, cx, cy, 10, [&](float dx, float dy) {
            float x = cx + dx, y = cy + dy;
            for (int b = 0; b < blades; ++b) {
                float ex = x + lengths[b] * std::cos(angles[b]), ey = y + lengths[b] * std::sin(angles[b]);
                Rgba col = b % 2 ? hex(0x9AA452) : hex(0x6A7A32);
                d.paint(segment(x, y, ex, ey, 0.55f), col, std::min(x, ex) - 2, std::min(y, ey) - 2,
                        std::max(x, ex) + 2, std::max(y, ey) + 2);
            }
            // Drawn last, to cover the point where the blades meet.
            d.paint(circle(x, y, 1.4f), hex(0x3C3A1E), x - 3, y - 3, x + 3, y + 3);
        });
    }
    return d;
}

GroupLook swampLook()
{
    auto edge = std::make_shared<PeriodicFbm>(0x5A4C, 3, kTileSize, 3);
    auto algae = std::make_shared<PeriodicFbm>(0x5A4D, 4, kTileSize, 4);
    auto details = std::make_shared<Canvas>(swampDetails());
    GroupLook look;
    look.name = "Swamp";
    look.layer = kFloorFeatureLayer;
    look.badgeGround = hex(0x8A9660);
    look.wobble = [=](float x, float y) { return edge->at(x, y); };
    look.amount = 0.34f;
    look.inside = [=](const Field&, float x, float y, float g) {
        float depth = smoothstep(0.5f, 0.9f, g);
        Rgba c = mix(hex(0x6A6E3E), hex(0x34432A), depth);
        float a = algae->at(x, y);
        c = mix(c, hex(0x7E9A3C), smoothstep(0.55f, 0.7f, a) * 0.7f);
        // The offset and swapped axes give a brightness pattern that does not follow the algae
        // patches, yet still repeats with the tile.
        c = scaled(c, 0.9f + 0.2f * algae->at(y + 17, x));
        // A muddy rim, strongest at the boundary and gone at g = 0.58.
        c = mix(c, hex(0x5C4B30), smoothstep(0.58f, 0.5f, g) * 0.8f);
        int px = static_cast<int>(x) % kTileSize, py = static_cast<int>(y) % kTileSize;
        Rgba d = details->at(px, py);
        // The details' own alpha sets the mix, and they fade in between g = 0.56 and 0.66, so pads
        // and reeds do not get cut by the bank.
        return mix(c, withAlpha(d, 1), d.a * smoothstep(0.56f, 0.66f, g));
    };
    look.bankShadow = 0.3f;
    return look;
}

}  // namespace

void addSmartGroups(TileCatalog& catalog)
{
    // Each look is a temporary that lasts until its addGroup call returns, so its textures are
    // released before the next group is built.
    addGroup(catalog, forestLook());
    addGroup(catalog, waterLook());
    addGroup(catalog, mountainLook());
    addGroup(catalog, swampLook());
}

}  // namespace art
