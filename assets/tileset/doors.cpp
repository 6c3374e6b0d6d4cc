// Doors and stairs. A door lies across the cell from left to right, as wide as a
// horizontal wall section (the middle third of the cell), so it closes the gap between
// two wall pieces; turn it by 90 degrees for a vertical wall. Doors are objects drawn on
// a transparent background over the floor; stairs are floor pieces.

#include "textures.h"
#include "tile_catalog.h"
#include "wall_textures.h"

#include <cmath>
#include <memory>

namespace art {
namespace {

constexpr float kN = static_cast<float>(kTileSize);
// The division is done in integers before the conversion to float. For a tile size of 64 the band
// runs from 22 up to but not including 42, the same rows that the horizontal section mask keeps,
// so the two must change together.
constexpr float kBandTop = kTileSize / 3 + 1;              // first row of a wall section's band
constexpr float kBandBottom = kTileSize - kTileSize / 3 - 1;   // one past its last row
constexpr float kMid = kN / 2;

// Dressed stone posts at both ends, where the door meets the wall pieces beside it.
void jambs(Canvas& c)
{
    // The shader captures the shared pointer by value, which keeps the noise alive for as long as
    // the shader or a copy of it exists.
    auto grain = std::make_shared<PeriodicFbm>(309, 8, kN, 3);
    Shader stone = [grain](float x, float y) { return scaled(hex(0x8E8A84), 0.85f + 0.3f * grain->at(x, y)); };
    for (float x0 : {0.0f, kN - 8}) {
        // Half the band height plus 1.5, so the posts stand out 1.5 pixels above and below the
        // wall beside them.
        Sdf post = box(x0 + 4, kMid, 4.5f, (kBandBottom - kBandTop) / 2 + 1.5f, 1);
        c.paint(post, bevel(post, stone, 2, 0.5f));
        c.paint(box(x0 + 4, kMid, 4.5f, 0.4f), hex(0x3A3632, 0.6f));
    }
}

// Last step for most pieces here: it copies the painted object with its shadow onto a fresh
// canvas, so everything that should cast a shadow must be painted before it.
Canvas finished(const Canvas& object)
{
    Canvas out(kTileSize, kTileSize);
    drawWithShadow(out, object, 2, 2.5f, 1, 0.5f);
    return out;
}

void rivet(Canvas& c, float x, float y, float r = 1.1f)
{
    Sdf s = circle(x, y, r);
    // The last four arguments reach 3 pixels from the centre, which leaves room for the radii used
    // here, 0.8 and 1.1. A much larger rivet would need a wider area.
    c.paint(s, bevel(s, solid(hex(0x8A8A8E)), r, 0.8f), x - 3, y - 3, x + 3, y + 3);
}

// Paints the leaf, then its fittings, then the posts, which cover the ends of the leaf. A kind not
// listed here gives the posts alone.
Canvas door(const std::string& kind)
{
    Canvas c(kTileSize, kTileSize);
    const float top = kMid - 5.5f, bottom = kMid + 5.5f;
    Sdf leaf = box(kMid, kMid, 24.5f, 5.5f, 1);
    if (kind == "wood" || kind == "locked") {
        c.paint(leaf, bevel(leaf, woodShader(301, hex(0x8A5A30), 3.7f, true), 1.5f, 0.4f));
        for (float bx : {18.0f, 46.0f}) {
            Sdf band = box(bx, kMid, 2, 6.2f, 0.5f);
            c.paint(band, bevel(band, metalShader(hex(0x4A4A50), 302), 1, 0.5f));
            rivet(c, bx, top + 2.2f, 0.8f);
            rivet(c, bx, bottom - 2.2f, 0.8f);
        }
        // Centred below the lower edge of the leaf, so the handle sticks out and can be seen from
        // above.
        Sdf handle = ring(circle(36, bottom + 1.5f, 2.2f), 0.6f);
        c.paint(handle, hex(0x2E2C28));
        if (kind == "locked") {
            Sdf shackle = ring(circle(32, bottom + 2.5f, 2.2f), 0.7f);
            c.paint(shackle, hex(0x7A7A80));
            // Painted after the shackle, so the body covers the lower part of that ring.
            Sdf lock = box(32, bottom + 5.5f, 3, 2.6f, 0.8f);
            c.paint(lock, bevel(lock, solid(hex(0xB08A30)), 1.2f, 0.6f));
            c.paint(circle(32, bottom + 5.5f, 0.7f), hex(0x2A2010));
        }
    } else if (kind == "iron") {
        c.paint(leaf, bevel(leaf, metalShader(hex(0x6A6C72), 303), 2, 0.55f));
        // Places rivets at x = 11, 18 and so on up to 53, seven along each edge.
        for (float x = 11; x < 56; x += 7) {
            rivet(c, x, top + 2.2f);
            rivet(c, x, bottom - 2.2f);
        }
        c.paint(box(kMid, kMid, 20, 0.6f), hex(0x3A3C40, 0.8f));
    } else if (kind == "double") {
        // Each leaf is 24 wide with its centre 12.25 from the middle, which leaves a slit of half
        // a pixel. The dark line painted afterwards covers it.
        for (float cx : {kMid - 12.25f, kMid + 12.25f}) {
            Sdf half = box(cx, kMid, 12.0f, 5.5f, 1);
            c.paint(half, bevel(half, woodShader(304, hex(0x9A6A3A), 3.7f, true), 1.5f, 0.4f));
            Sdf band = box(cx, kMid, 1.6f, 6.0f, 0.5f);
            c.paint(band, bevel(band, metalShader(hex(0x4A4A50), 305), 1, 0.5f));
        }
        c.paint(box(kMid, kMid, 0.6f, 5.5f), hex(0x1E140A));
        for (float hx : {kMid - 3, kMid + 3}) c.paint(ring(circle(hx, bottom + 1.5f, 1.8f), 0.55f), hex(0xB09040));
    } else if (kind == "stone") {
        Sdf slab = box(kMid, kMid, 24.5f, 6.5f, 1.5f);
        // Halving the coordinates shows the wall's stone pattern at twice its size, so the slab
        // stands apart from the masonry around it.
        c.paint(slab, bevel(slab, [](float x, float y) { return scaled(fittedStone(x * 0.5f + 7, y * 0.5f), 1.05f); }, 2, 0.5f));
        c.paint(box(kMid, kMid, 0.5f, 6.5f), hex(0x2A2826, 0.7f));
    }
    jambs(c);
    return finished(c);
}

Canvas openDoor()
{
    Canvas c(kTileSize, kTileSize);
    // Swung open on its left hinge: the leaf now points down into the room.
    Sdf leaf = box(12.5f, kMid + 17, 4.5f, 18.5f, 1);
    c.paint(leaf, bevel(leaf, woodShader(306, hex(0x8A5A30), 3.0f, false), 1.5f, 0.4f));
    for (float by : {kMid + 8.0f, kMid + 28.0f}) {
        Sdf band = box(12.5f, by, 5.2f, 1.8f, 0.5f);
        c.paint(band, bevel(band, metalShader(hex(0x4A4A50), 307), 1, 0.5f));
    }
    c.paint(circle(9, kMid + 1, 1.6f), hex(0x2A2A2E));
    jambs(c);
    return finished(c);
}

Canvas portcullis()
{
    Canvas c(kTileSize, kTileSize);
    for (float y : {kMid - 3.5f, kMid + 3.5f}) {
        Sdf rail = box(kMid, y, 26, 1.3f, 0.6f);
        c.paint(rail, bevel(rail, metalShader(hex(0x55575C), 308), 1, 0.5f));
    }
    for (float x = 10; x <= 54; x += 4.4f) {
        // The gate is seen from above, so each upright bar is a disc. With a radius of 2 and a
        // step of 4.4, a gap of 0.4 remains between neighbours.
        Sdf bar = circle(x, kMid, 2.0f);
        c.paint(bar, bevel(bar, solid(hex(0x5E6066)), 1.5f, 0.8f));
        c.paint(circle(x + 0.4f, kMid + 0.4f, 0.7f), hex(0x2A2B2E, 0.8f));
    }
    jambs(c);
    return finished(c);
}

Canvas archway()
{
    Canvas c(kTileSize, kTileSize);
    // There is no leaf, only a sill deeper than the doors, 16 pixels against 11, with the posts on
    // top.
    Sdf sill = box(kMid, kMid, 25, 8, 1);
    c.paint(sill, bevel(sill, [](float x, float y) { return scaled(fittedStone(x, y), 1.15f); }, 2, 0.3f));
    jambs(c);
    return finished(c);
}

Canvas curtain()
{
    Canvas c(kTileSize, kTileSize);
    const float tau = 6.2831853f;
    Sdf cloth = box(kMid, kMid, 24.5f, 4.5f, 1);
    // Brightness depends on x alone, so the folds run straight across the cloth. They repeat every
    // 6 pixels, between 0.7 and 1.15 times the base colour.
    c.paint(cloth, [&](float x, float) {
        float fold = 0.5f + 0.5f * std::sin(tau * x / 6.0f);
        return scaled(hex(0x7A1E2A), 0.7f + 0.45f * fold);
    });
    c.paint(box(kMid, kMid - 4.5f, 25, 0.8f), hex(0xC8A048));
    jambs(c);
    return finished(c);
}

// A secret door as the players see it: the wall itself, a hairline showing the leaf.
Canvas secretDoor()
{
    Canvas c(kTileSize, kTileSize);
    // Spans the full tile width and exactly the wall band, with square corners, so it meets the
    // wall sections on both sides without a gap.
    Sdf band = box(kMid, kMid, kN / 2, (kBandBottom - kBandTop) / 2, 0);
    c.paint(band, fittedStone);
    c.paint(ring(box(kMid, kMid, 16, 7.5f, 0.5f), 0.35f), hex(0x1A1816, 0.55f));
    c.paint(circle(45, kMid, 1.0f), hex(0x3A3634, 0.6f));
    // Returned without posts or shadow, either of which would set it apart from the wall.
    return c;
}

Canvas stairs(bool up, Rgba stone)
{
    const int steps = 8;
    const float depth = kN / steps;
    PeriodicFbm grain(310, 8, kN, 3);
    Canvas c(kTileSize, kTileSize);
    c.fill([&](float x, float y) {
        // Steps are counted from the top of the tile: at a tile size of 64 each is 8 pixels deep,
        // and y = 20 lies in step 2, 4 pixels in.
        int k = static_cast<int>(y / depth);
        float local = y - k * depth;
        // The upper end of the stairs is at the top of the tile: brighter going up,
        // darker going down into the depths.
        float height = up ? 1 - static_cast<float>(k) / steps : static_cast<float>(steps - 1 - k) / steps;
        // The step number goes into vary(), so the tint is chosen per step and not per pixel.
        Rgba s = scaled(vary(stone, k, 311, 0.05f, 0.02f), 0.88f + 0.2f * grain.at(x, y));
        // Going up, the factor falls from 1.1 at the top step to 0.75 at the bottom one. Going
        // down, it falls from about 0.99 to 0.25, a much steeper fade.
        s = scaled(s, up ? 0.7f + 0.4f * height : 0.25f + 0.85f * height);
        if (local < 1.2f) s = scaled(s, 1.35f);                 // worn nosing catches the light
        if (local > depth - 1.6f) s = scaled(s, 0.45f);         // shadow under the next step
        float side = std::min(x, kN - x);
        // Five pixels of side wall at each edge, then one dark pixel that separates the wall from
        // the steps.
        if (side < 6) {
            Rgba wall = scaled(fittedStone(x, y), up ? 0.95f : 0.8f);
            return side < 5 ? wall : mix(hex(0x141210), wall, 0.3f);
        }
        return s;
    });
    return c;
}

Canvas spiralStairs()
{
    Canvas c(kTileSize, kTileSize);
    const int steps = 12;
    const float tau = 6.2831853f;
    Sdf disc = circle(kMid, kMid, 28);
    c.paint(disc, [&](float x, float y) {
        float a = std::atan2(y - kMid, x - kMid);
        // Maps the angle to 0..1, starting at the left and passing the top first, since y grows
        // downwards. Straight right is about 0.5, hence step 6 and a brightness near 0.78. The
        // brightest and darkest steps meet at the left.
        float t = (a + 3.14159265f) / tau;
        int k = static_cast<int>(t * steps);
        float within = t * steps - k;
        float height = static_cast<float>(k) / steps;
        Rgba s = scaled(hex(0x9A948A), 0.45f + 0.65f * height);
        // The last tenth of each step is darkened to draw the edge to the next one.
        if (within > 0.9f) s = scaled(s, 0.5f);
        return s;
    });
    c.paint(ring(disc, 1.2f), hex(0x3A3632));
    Sdf post = circle(kMid, kMid, 5);
    c.paint(post, bevel(post, solid(hex(0x7A746C)), 2, 0.6f));
    return finished(c);
}

Canvas ladder()
{
    Canvas c(kTileSize, kTileSize);
    Shader wood = woodShader(312, hex(0x9A6A3A), 40, false);
    // Six rungs, at y = 10 to 50. They are painted before the rails, which overlap their ends.
    for (float y = 10; y < 58; y += 8) {
        Sdf rung = box(kMid, y, 12, 1.5f, 0.8f);
        c.paint(rung, bevel(rung, wood, 1, 0.5f));
    }
    for (float x : {kMid - 13, kMid + 13}) {
        Sdf rail = box(x, kMid, 2.2f, 29, 1);
        c.paint(rail, bevel(rail, wood, 1.5f, 0.5f));
    }
    return finished(c);
}

}  // namespace

// Walkability looks up each of these names and throws if one is missing, so a renamed tile must be
// renamed there too.
void addDoorsAndStairs(TileCatalog& catalog)
{
    catalog.add("Wooden Door", kObjectLayer, door("wood"));
    catalog.add("Iron Door", kObjectLayer, door("iron"));
    catalog.add("Double Door", kObjectLayer, door("double"));
    catalog.add("Locked Door", kObjectLayer, door("locked"));
    catalog.add("Stone Door", kObjectLayer, door("stone"));
    catalog.add("Open Door", kObjectLayer, openDoor());
    catalog.add("Portcullis", kObjectLayer, portcullis());
    catalog.add("Archway", kObjectLayer, archway());
    catalog.add("Curtain Doorway", kObjectLayer, curtain());
    catalog.add("Secret Door", kObjectLayer, secretDoor());
    catalog.add("Stairs Up", kFloorFeatureLayer, stairs(true, hex(0x9A948A)));
    catalog.add("Stairs Down", kFloorFeatureLayer, stairs(false, hex(0x9A948A)));
    catalog.add("Spiral Stairs", kFloorFeatureLayer, spiralStairs());
    catalog.add("Ladder", kObjectLayer, ladder());
}

}  // namespace art
