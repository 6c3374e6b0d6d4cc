// Floors: opaque textures that repeat seamlessly, so a room of one floor shows no grid.

#include "textures.h"
#include "tile_catalog.h"

#include <cmath>

namespace art {
namespace {

// Builds each floor as one square canvas whose colour is computed pixel by pixel from noise, cell
// or slab patterns set up with the period kN. The slab floors first find which piece a pixel lies
// in, tint it by the piece's id, then shade it by its distance to the joints. Loose floors start
// from plain noise and scatter small shapes on top, which forEachWrap repeats across the tile
// borders. A new pattern has to keep the same period, or a grid shows where tiles meet. addFloors
// runs the builders with fixed seeds and colours and moves the results into the catalog on the
// floor layer.
constexpr float kN = static_cast<float>(kTileSize);

// Two courses of slabs, 34 and 30 pixels high, with slab widths between 26 and 40. Moss is a
// weight from 0 to 1: at 0 the moss step is skipped, at 1 it reaches its full strength.
Canvas flagstones(std::uint64_t seed, Rgba stone, Rgba mortar, float moss)
{
    SlabLayout layout(seed, kN, {34, 30}, 26, 40);
    PeriodicFbm grain(seed + 1, 8, kN, 3);
    PeriodicFbm stains(seed + 2, 4, kN, 3);
    PeriodicFbm mossNoise(seed + 3, 8, kN, 2);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        SlabHit hit = layout.at(x, y);
        // The tint depends on the slab's id and the seed, not on the pixel, so a whole slab gets
        // one colour and the noise below adds the variation inside it.
        Rgba s = vary(stone, hit.id, seed, 0.09f, 0.04f);
        s = scaled(s, 0.82f + 0.3f * grain.at(x, y) + 0.12f * (stains.at(x, y) - 0.5f));
        Rgba m = mortar;
        if (moss > 0) {
            float edge = std::min(std::min(hit.left, hit.right), std::min(hit.top, hit.bottom));
            // Moss needs both a nearby joint and a high noise value. The edges of the first
            // smoothstep are reversed, so its weight grows towards the joint: 0 from 3.5 pixels
            // inwards, a half at 2 pixels, full at 0.5. The noise term breaks the band into
            // patches.
            float grow = moss * smoothstep(3.5f, 0.5f, edge) * smoothstep(0.35f, 0.65f, mossNoise.at(x, y));
            s = mix(s, hex(0x5E7A32), grow * 0.8f);
            // The joints take the moss colour by the plain moss weight, without the noise. At moss
            // 1 this replaces the mortar colour passed in.
            m = mix(m, hex(0x4A6428), moss);
        }
        return slabShade(s, hit, m, 1.1f, 3.0f, 0.22f);
    });
    return c;
}

// Irregular stones from a grid of 3 by 3 Voronoi cells. The cell id picks the tint, so a stone cut
// by the tile border keeps one colour on both sides as long as the cells wrap.
Canvas crazyPaving(std::uint64_t seed, Rgba stone, Rgba mortar)
{
    PeriodicVoronoi cells(seed, 3, 3, kN, 0.8f);
    PeriodicFbm grain(seed + 1, 8, kN, 3);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        VoronoiHit hit = cells.at(x, y);
        Rgba s = scaled(vary(stone, hit.id, seed, 0.1f, 0.05f), 0.85f + 0.25f * grain.at(x, y));
        return stoneShade(s, hit, x, y, mortar, 1.2f, 3.5f);
    });
    return c;
}

// The same method as crazyPaving with the cell grid left to the caller. A higher count makes
// smaller stones: 5 per side gives the cobbles, 10 per side the gravel.
Canvas cobbles(std::uint64_t seed, Rgba stone, Rgba mortar, int count, float jitter)
{
    PeriodicVoronoi cells(seed, count, count, kN, jitter);
    PeriodicFbm grain(seed + 1, 16, kN, 2);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        VoronoiHit hit = cells.at(x, y);
        Rgba s = scaled(vary(stone, hit.id, seed, 0.14f, 0.06f), 0.88f + 0.2f * grain.at(x, y));
        return stoneShade(s, hit, x, y, mortar, 1.3f, 3.0f);
    });
    return c;
}

// A plain grid of perSide by perSide squares in two colours. perSide must be even: with an odd
// count the first and last squares of a row share a colour, and two like squares would meet where
// the tile repeats.
Canvas checkerTiles(std::uint64_t seed, Rgba light, Rgba dark, int perSide, bool veins)
{
    SlabLayout layout = SlabLayout::regular(kN, perSide, perSide);
    PeriodicFbm vein(seed, 4, kN, 4);
    PeriodicFbm grain(seed + 1, 16, kN, 2);
    float size = kN / perSide;
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        // No offset between courses: recompute the hit on a plain grid.
        int i = static_cast<int>(x / size), j = static_cast<int>(y / size);
        SlabHit hit;
        // Ids count row by row, so each square in the tile has its own. With perSide 4, the square
        // at i = 1, j = 2 gets id 9, and its parity of 3 makes it dark.
        hit.id = j * perSide + i;
        hit.left = x - i * size;
        hit.right = (i + 1) * size - x;
        hit.top = y - j * size;
        hit.bottom = (j + 1) * size - y;
        Rgba s = ((i + j) % 2) ? dark : light;
        s = vary(s, hit.id, seed, 0.04f, 0.02f);
        if (veins) {
            // A vein runs where the noise passes through 0.5, so the distance from 0.5 serves as
            // the distance from the vein. Shifting x by the id gives each square its own stretch
            // of noise, so veins break off at the joints as in separately cut stones.
            float v = std::fabs(vein.at(x + hit.id * 7.0f, y) - 0.5f);
            s = scaled(s, 1 - 0.25f * smoothstep(0.04f, 0.0f, v));
        }
        s = scaled(s, 0.95f + 0.1f * grain.at(x, y));
        return slabShade(s, hit, hex(0x4A4640), 0.7f, 2.0f, 0.12f);
    });
    (void)layout;
    return c;
}

// Courses of boards of equal height. plankHeight must divide the tile size: the count is cut to a
// whole number, so any remainder would leave the courses short of the tile's full height. The
// callers use 16 and 8.
Canvas planks(std::uint64_t seed, Rgba wood, float plankHeight)
{
    int courses = static_cast<int>(kN / plankHeight);
    SlabLayout layout(seed, kN, std::vector<float>(static_cast<std::size_t>(courses), plankHeight), 28, 60);
    PeriodicNoise warp(seed + 1, 3, 12, kN);
    PeriodicFbm fine(seed + 2, 16, kN, 2);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        SlabHit hit = layout.at(x, y);
        Rgba w = vary(wood, hit.id, seed, 0.1f, 0.05f);
        // The grain is measured from the plank's own top edge and shifted along x by the id, so
        // neighbouring planks don't show the same lines.
        float g = woodGrain(warp, x + hit.id * 13.0f, hit.top, 0.55f);
        w = scaled(w, 0.86f + 0.16f * g + 0.08f * fine.at(x, y));
        // A knot now and then.
        Rng rng(seed ^ static_cast<std::uint64_t>(hit.id * 31 + 7));
        // The generator is rebuilt for each pixel from the plank's id, so all pixels of a plank
        // draw the same numbers and agree on whether there is a knot and where. Seeding it by
        // pixel, or sharing one generator, would turn the knots into speckle.
        if (rng.uniform() < 0.4f) {
            float kx = hit.length * rng.range(0.2f, 0.8f), ky = hit.depth * rng.range(0.35f, 0.65f);
            // Distances along the plank count for 0.8, which stretches the knot along the grain:
            // the dark core fades out 2.2 pixels from the centre across the board, but 2.75 along
            // it.
            float d = std::hypot((hit.left - kx) * 0.8f, hit.top - ky);
            w = scaled(w, 1 - 0.35f * smoothstep(2.2f, 0.6f, d) - 0.08f * smoothstep(4.5f, 2.5f, d));
        }
        // Joints and bevel are shaded before the nails, so the nail heads lie on top of the
        // finished plank.
        Rgba shaded = slabShade(w, hit, scaled(wood, 0.35f), 0.7f, 2.0f, 0.14f);
        // Nail heads near the plank ends, one per end.
        for (float nx : {hit.left - 2.5f, hit.right - 2.5f})
            if (std::hypot(nx, hit.top - hit.depth / 2) < 0.8f) shaded = mix(shaded, hex(0x2E2A26), 0.7f);
        return shaded;
    });
    return c;
}

// Square blocks of three strips each, turned by a quarter from block to block. The tile needs an
// even number of blocks per side, or two blocks of the same direction would meet at its border.
Canvas parquet(std::uint64_t seed, Rgba wood)
{
    PeriodicNoise warp(seed, 3, 12, kN);
    PeriodicFbm fine(seed + 1, 16, kN, 2);
    const float block = 16, strip = block / 3;
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        int bi = static_cast<int>(x / block), bj = static_cast<int>(y / block);
        bool across = (bi + bj) % 2 == 0;
        float lx = x - bi * block, ly = y - bj * block;
        // along and side are the pixel's place in the block as seen from the strip, so one
        // calculation serves both directions. The swap further down turns the distances back into
        // left, right, top and bottom.
        float along = across ? lx : ly, side = across ? ly : lx;
        int k = static_cast<int>(side / strip);
        SlabHit hit;
        // The factor 4 stands for the blocks in a row and 3 for the strips in a block, so ids stay
        // distinct with four blocks across. Block bi = 2, bj = 1 with strip 1 gives (4 + 2) * 3 +
        // 1 = 19. Changing the block size means changing the 4.
        hit.id = (bj * 4 + bi) * 3 + k;
        float s0 = k * strip;
        hit.left = along;
        hit.right = block - along;
        hit.top = side - s0;
        hit.bottom = s0 + strip - side;
        // For x = 20, y = 7 the block is upright, with along 7, side 4 and strip 0. The distances
        // are first left 7, right 9, top 4, bottom 1.33; after the swap they are left 4, right
        // 1.33, top 7, bottom 9, which fits a strip running downwards.
        if (!across) {
            std::swap(hit.left, hit.top);
            std::swap(hit.right, hit.bottom);
        }
        Rgba w = vary(wood, hit.id, seed, 0.1f, 0.06f);
        float g = woodGrain(warp, across ? x : y + 20, (across ? y : x) * 1.2f, 0.9f);
        w = scaled(w, 0.84f + 0.2f * g + 0.06f * fine.at(x, y));
        return slabShade(w, hit, hex(0x3A2614), 0.6f, 1.5f, 0.15f);
    });
    return c;
}

// Loose ground: a base colour broken up by noise, with scattered pebbles.
Canvas ground(std::uint64_t seed, Rgba base, Rgba dark, Rgba light, int pebbles, Rgba pebble, float coarse)
{
    PeriodicFbm broad(seed, 4, kN, 4);
    PeriodicFbm fine(seed + 1, 16, kN, 2);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        float b = broad.at(x, y), f = fine.at(x, y);
        // Low noise shows the dark colour, and from 0.55 to 0.6 the base stands alone. Above that
        // light mixes in up to 60 percent: b = 0.7 is halfway through the second step and gives
        // 0.3 of light.
        Rgba col = mix(dark, base, smoothstep(0.3f, 0.55f, b));
        col = mix(col, light, smoothstep(0.6f, 0.8f, b) * 0.6f);
        return scaled(col, 1 + (f - 0.5f) * coarse);
    });
    Rng rng(seed + 2);
    // Position, size and colour are drawn before forEachWrap, so the copies of a pebble on
    // opposite borders match. Drawing them inside the callback would give each copy another shape
    // and leave a cut at the border.
    for (int i = 0; i < pebbles; ++i) {
        float cx = rng.range(0, kN), cy = rng.range(0, kN);
        float rx = rng.range(0.8f, 2.2f), ry = rx * rng.range(0.6f, 1.0f);
        Rgba p = vary(pebble, rng, 0.2f, 0.05f);
        // The reach of rx + 2 matches the box painted for the shadow, which extends furthest. A
        // smaller reach could drop a copy whose shadow still crosses the border.
        forEachWrap(kTileSize, cx, cy, rx + 2, [&](float dx, float dy) {
            Sdf s = ellipse(cx + dx, cy + dy, rx, ry);
            c.paint(moved(s, 0.6f, 0.7f), hex(0x1A140C, 0.35f), cx + dx - rx - 2, cy + dy - ry - 2, cx + dx + rx + 2,
                    cy + dy + ry + 2);
            c.paint(s, bevel(s, solid(p), 1.2f, 0.5f), cx + dx - rx - 1, cy + dy - ry - 1, cx + dx + rx + 1, cy + dy + ry + 1);
        });
    }
    return c;
}

// Lays short strokes over a quiet ground without pebbles. The ground gets a slightly brightened
// base as its light colour, and the caller's light is kept for the blades.
Canvas grass(std::uint64_t seed, Rgba base, Rgba dark, Rgba light, int blades, bool leaves)
{
    Canvas c = ground(seed, base, dark, scaled(base, 1.08f), 0, base, 0.25f);
    Rng rng(seed + 5);
    for (int i = 0; i < blades; ++i) {
        float cx = rng.range(0, kN), cy = rng.range(0, kN);
        // y grows downwards, so these negative angles have a negative sine and the blades lean
        // left or right but point up the tile.
        float angle = rng.range(-2.6f, -0.5f), len = rng.range(2.5f, 5.5f);
        float ex = cx + len * std::cos(angle), ey = cy + len * std::sin(angle);
        Rgba col = rng.uniform() < 0.5f ? mix(base, light, rng.range(0.3f, 1.0f)) : mix(base, dark, rng.range(0.3f, 0.9f));
        // A blade is at most 5.5 long and its paint box adds 1, so a reach of 7 covers it whatever
        // its angle.
        forEachWrap(kTileSize, cx, cy, 7, [&](float dx, float dy) {
            c.paint(segment(cx + dx, cy + dy, ex + dx, ey + dy, 0.45f), withAlpha(col, 0.85f), std::min(cx, ex) + dx - 1,
                    std::min(cy, ey) + dy - 1, std::max(cx, ex) + dx + 1, std::max(cy, ey) + dy + 1);
        });
    }
    if (leaves) {
        for (int i = 0; i < 14; ++i) {
            float cx = rng.range(0, kN), cy = rng.range(0, kN), turn = rng.range(0, 3.14f);
            Rgba col = vary(hex(0x8A6A2A), rng, 0.2f, 0.15f);
            forEachWrap(kTileSize, cx, cy, 4, [&](float dx, float dy) {
                Sdf leaf = box(cx + dx, cy + dy, 2.2f, 1.1f, 1.0f, turn);
                c.paint(leaf, bevel(leaf, solid(col), 1, 0.4f), cx + dx - 4, cy + dy - 4, cx + dx + 4, cy + dy + 4);
            });
        }
    }
    return c;
}

Canvas sand(std::uint64_t seed)
{
    PeriodicFbm warp(seed, 3, kN, 3);
    PeriodicFbm fine(seed + 1, 32, kN, 1);
    Canvas c(kTileSize, kTileSize);
    const float tau = 6.2831853f;
    c.fill([&](float x, float y) {
        // A step of one tile in x adds one full turn and in y four, so the ripples meet at the
        // borders. Both factors must stay whole numbers. The noise bends the lines without harm
        // because it repeats with the tile too.
        float phase = tau * (x * 1 + y * 4) / kN + 5 * warp.at(x, y);
        float ripple = std::sin(phase);
        Rgba col = mix(hex(0xD9C28E), hex(0xE9D8AA), 0.5f + 0.5f * ripple);
        // The cosine is the slope of the ripple, so one flank of each wave is darkened and the
        // other brightened by up to 6 percent.
        col = scaled(col, 1 + 0.06f * std::cos(phase) * -1);
        return scaled(col, 0.94f + 0.12f * fine.at(x, y));
    });
    Rng rng(seed + 2);
    // Single pixels inside the canvas cross no border, so these grains need no wrapping.
    for (int i = 0; i < 60; ++i) {
        int x = rng.below(kTileSize), y = rng.below(kTileSize);
        c.blend(x, y, rng.uniform() < 0.5f ? hex(0x8A7450) : hex(0xFFF6DA), 0.6f);
    }
    return c;
}

Canvas caveFloor(std::uint64_t seed)
{
    PeriodicFbm rock(seed, 4, kN, 5);
    PeriodicFbm fine(seed + 1, 16, kN, 2);
    auto height = [&](float x, float y) { return rock.at(x, y); };
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        float h = height(x, y);
        float light = heightLight(height, x, y, 22);
        Rgba col = mix(hex(0x5E564C), hex(0x7D746A), h);
        // Cracks follow the 0.5 level of the rock noise read with x and y exchanged, which keeps
        // them from tracing the height relief. The exchange still tiles, as both axes have the
        // same period.
        float crack = smoothstep(0.03f, 0.0f, std::fabs(rock.at(y * 1.0f, x) - 0.5f));
        col = scaled(col, (0.55f + 0.6f * light) * (0.92f + 0.16f * fine.at(x, y)) * (1 - 0.35f * crack));
        return col;
    });
    return c;
}

Canvas liquid(std::uint64_t seed, Rgba deep, Rgba bright, float glow)
{
    PeriodicFbm flow(seed, 3, kN, 4);
    PeriodicFbm warp(seed + 1, 2, kN, 3);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        // The noise is looked up at a place pushed aside by other noise, which draws the blobs out
        // into swirls. Exchanging x and y gives a second, different push from the same noise.
        float w = flow.at(x + 18 * warp.at(x, y), y + 18 * warp.at(y, x));
        Rgba col = mix(deep, bright, smoothstep(0.35f, 0.75f, w));
        if (glow > 0) col = mix(col, hex(0xFFE27A), smoothstep(0.7f, 0.85f, w) * glow);
        return col;
    });
    return c;
}

Canvas snow(std::uint64_t seed)
{
    PeriodicFbm drift(seed, 3, kN, 4);
    PeriodicFbm fine(seed + 1, 32, kN, 1);
    auto height = [&](float x, float y) { return drift.at(x, y); };
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        float light = heightLight(height, x, y, 14);
        // Stretches the contrast a little about the middle: 0.5 stays 0.5, while light below about
        // 0.045 or above 0.955 is clamped to the end colours.
        Rgba col = mix(hex(0xC9D6E6), hex(0xFBFCFF), clamp01(light * 1.1f - 0.05f));
        return scaled(col, 0.97f + 0.05f * fine.at(x, y));
    });
    return c;
}

Canvas carpet(std::uint64_t seed, Rgba field, Rgba pattern)
{
    PeriodicFbm fibre(seed, 32, kN, 2);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        // A diamond lattice that repeats four times per tile.
        float u = std::fmod(x, 32.0f) - 16, v = std::fmod(y, 32.0f) - 16;
        // The diamond distance from the cell's centre, so equal values form a diamond. At u = 6, v
        // = 6 it is 12, on the outline. The tests below cover separate ranges (under 4, around 12,
        // over 16), so at most one of them applies to a pixel.
        float diamond = std::fabs(u) + std::fabs(v);
        Rgba col = field;
        if (std::fabs(diamond - 12) < 1.6f) col = pattern;
        if (diamond < 4) col = mix(pattern, hex(0xF0D890), 0.5f);
        if (std::fabs(std::fabs(u) - std::fabs(v)) < 0.9f && diamond > 16) col = scaled(field, 0.8f);
        return scaled(col, 0.9f + 0.2f * fibre.at(x, y));
    });
    return c;
}

// Stalks point in any direction here, up to 9 pixels long. With the paint margin of 1 that makes
// the wrap reach of 10; longer stalks need a larger reach.
Canvas straw(std::uint64_t seed)
{
    Canvas c = ground(seed, hex(0x9C8350), hex(0x6E5A34), hex(0xBFA468), 0, hex(0), 0.2f);
    Rng rng(seed + 3);
    for (int i = 0; i < 150; ++i) {
        float cx = rng.range(0, kN), cy = rng.range(0, kN);
        float angle = rng.range(0, 3.14159f), len = rng.range(4, 9);
        float ex = cx + len * std::cos(angle), ey = cy + len * std::sin(angle);
        Rgba col = vary(hex(0xD8BE74), rng, 0.18f, 0.06f);
        forEachWrap(kTileSize, cx, cy, 10, [&](float dx, float dy) {
            c.paint(segment(cx + dx, cy + dy, ex + dx, ey + dy, 0.5f), col, std::min(cx, ex) + dx - 1, std::min(cy, ey) + dy - 1,
                    std::max(cx, ex) + dx + 1, std::max(cy, ey) + dy + 1);
        });
    }
    return c;
}

}  // namespace

// The seed comes first in each call, and changing it redraws that floor with the same materials.
// The helper takes the canvas by value and moves it on, so the pixels are not copied again.
void addFloors(TileCatalog& catalog)
{
    auto add = [&](const char* name, Canvas c) { catalog.add(name, kFloorLayer, std::move(c)); };
    add("Flagstone Floor", flagstones(101, hex(0x9A948A), hex(0x4A4540), 0));
    add("Mossy Flagstones", flagstones(102, hex(0x8E8C80), hex(0x403E36), 1));
    add("Dark Flagstones", flagstones(103, hex(0x5C6066), hex(0x26282C), 0));
    add("Sandstone Slabs", flagstones(104, hex(0xC8AE82), hex(0x6E5A40), 0));
    add("Crazy Paving", crazyPaving(105, hex(0x8C8680), hex(0x3C3834)));
    add("Marble Tiles", checkerTiles(106, hex(0xE8E4DC), hex(0xB8B4AE), 2, true));
    add("Checkered Tiles", checkerTiles(107, hex(0xD8D2C4), hex(0x3A3632), 4, false));
    add("Wooden Planks", planks(108, hex(0x94683E), 16));
    add("Dark Wooden Planks", planks(109, hex(0x5E3E24), 16));
    add("Narrow Planks", planks(110, hex(0xB08450), 8));
    add("Parquet", parquet(111, hex(0xA0703E)));
    add("Dirt", ground(112, hex(0x86653E), hex(0x74573A), hex(0x967450), 18, hex(0x8C8276), 0.22f));
    add("Mud", ground(113, hex(0x5C4A30), hex(0x3C3020), hex(0x6E5C40), 6, hex(0x6A6050), 0.15f));
    add("Grass", grass(114, hex(0x6A9440), hex(0x557E32), hex(0x8EB45A), 200, false));
    add("Dark Grass", grass(115, hex(0x4E7434), hex(0x365424), hex(0x6E9444), 220, false));
    add("Forest Floor", grass(116, hex(0x5A6A32), hex(0x3E4A24), hex(0x7A8A44), 120, true));
    add("Sand", sand(117));
    add("Cobbles", cobbles(118, hex(0x8A847C), hex(0x3A3630), 5, 0.85f));
    add("Gravel", cobbles(119, hex(0x9A9288), hex(0x5A544C), 10, 1.0f));
    add("Cave Floor", caveFloor(120));
    add("Snow", snow(121));
    add("Still Water", liquid(122, hex(0x1E5683), hex(0x3F8AB0), 0));
    add("Lava", liquid(123, hex(0x6A1206), hex(0xE0520E), 0.9f));
    add("Red Carpet", carpet(124, hex(0x8A1E1E), hex(0xC8A048)));
    add("Straw", straw(125));
}

}  // namespace art
