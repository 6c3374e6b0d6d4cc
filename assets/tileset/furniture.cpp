// Furniture and objects, seen from above, on a transparent background so they sit on
// any floor. Each is drawn into its own canvas and then given an outline and a shadow.

#include "textures.h"
#include "tile_catalog.h"
#include "wall_textures.h"

#include <cmath>
#include <memory>
#include <tuple>

namespace art {
namespace {

// Draws each object from simple shapes placed around the tile's centre, painted from the lowest
// part to the highest, since later paint covers earlier paint. Wood, stone and metal come from
// shaders, and fillBevel gives the parts their rounded edges. Most builders finish with
// placedObject, some handing it a second canvas with a glow to lie beneath, while the pit and the
// rug return their canvas as painted. The fixed numbers passed to shaders and generators are seeds
// that settle the look of a piece. addFurniture runs the builders and chooses the catalog layer.
constexpr float kN = static_cast<float>(kTileSize);
constexpr float kMid = kN / 2;
constexpr float kTau = 6.2831853f;

const Rgba kWood = hex(0x8C5C32);
const Rgba kDarkWood = hex(0x5A3820);
const Rgba kIron = hex(0x55575E);
const Rgba kGold = hex(0xD4A83C);
const Rgba kStone = hex(0x9A958C);

// The shape is used twice: it limits where paint lands and tells the bevel how far a pixel is from
// the edge. Passing two different shapes would put the lit rim in the wrong place.
void fillBevel(Canvas& c, const Sdf& s, const Shader& sh, float width = 1.5f, float strength = 0.45f)
{
    c.paint(s, bevel(s, sh, width, strength));
}

void fillBevel(Canvas& c, const Sdf& s, Rgba col, float width = 1.5f, float strength = 0.45f)
{
    fillBevel(c, s, solid(col), width, strength);
}

// The returned shader outlives this call, so the noise is held by a shared pointer copied into it.
// Capturing a local noise by reference would leave the shader reading a dead object.
Shader stoneShader(Rgba base, std::uint64_t seed)
{
    auto grain = std::make_shared<PeriodicFbm>(seed, 8, kN, 3);
    return [=](float x, float y) { return scaled(base, 0.82f + 0.3f * grain->at(x, y)); };
}

// Boxes are given by centre and half sizes, so this top is 50 by 32 pixels.
Canvas table()
{
    Canvas c(kTileSize, kTileSize);
    Sdf top = box(kMid, kMid, 25, 16, 2);
    fillBevel(c, top, woodShader(401, kWood, 8, true), 2, 0.4f);
    c.paint(ring(grow(top, -2.5f), 0.4f), hex(0x3A2414, 0.5f));
    // A candle and a plate make it read as a table.
    fillBevel(c, circle(24, 30, 5), hex(0xE8E4D8), 1.5f, 0.4f);
    c.paint(circle(24, 30, 2.8f), hex(0xC8A070));
    fillBevel(c, circle(42, 34, 2.2f), hex(0xF0EAD0), 1, 0.4f);
    return placedObject(c, nullptr, 1.4f);
}

Canvas roundTable()
{
    Canvas c(kTileSize, kTileSize);
    Sdf top = circle(kMid, kMid, 21);
    fillBevel(c, top, woodShader(402, kWood, 7, true), 2.5f, 0.4f);
    c.paint(ring(circle(kMid, kMid, 17.5f), 0.4f), hex(0x3A2414, 0.45f));
    fillBevel(c, circle(kMid - 6, kMid - 4, 3.5f), hex(0x9A7A4A), 1.5f, 0.5f);   // tankard
    c.paint(circle(kMid - 6, kMid - 4, 2.2f), hex(0x4A2A10));
    return placedObject(c, nullptr, 1.4f);
}

// The back is painted after the seat and overlaps it: the seat begins 7.5 above the centre and the
// back ends 6.2 above it. Without those 1.3 pixels the floor would show between them.
Canvas chair()
{
    Canvas c(kTileSize, kTileSize);
    Sdf seat = box(kMid, kMid + 2, 10, 9.5f, 1.5f);
    fillBevel(c, seat, woodShader(403, kWood, 5, true), 1.5f, 0.4f);
    Sdf back = box(kMid, kMid - 9, 11, 2.8f, 1.2f);
    fillBevel(c, back, woodShader(404, kDarkWood, 6, true), 1.2f, 0.5f);
    return placedObject(c);
}

Canvas bench()
{
    Canvas c(kTileSize, kTileSize);
    Sdf seat = box(kMid, kMid, 27, 6, 1.5f);
    fillBevel(c, seat, woodShader(405, kWood, 4, true), 1.5f, 0.4f);
    return placedObject(c);
}

Canvas stool()
{
    Canvas c(kTileSize, kTileSize);
    Sdf seat = circle(kMid, kMid, 8);
    fillBevel(c, seat, woodShader(406, kWood, 5, true), 2, 0.5f);
    return placedObject(c);
}

// Built up from frame to headboard, each layer hiding part of the one before. The blanket colour
// is the one thing that differs between beds.
Canvas bed(Rgba blanket)
{
    Canvas c(kTileSize, kTileSize);
    Sdf frame = box(kMid, kMid + 1, 16, 28, 2);
    fillBevel(c, frame, woodShader(407, kDarkWood, 6, false), 1.5f, 0.4f);
    Sdf sheet = box(kMid, kMid + 3, 13.5f, 24, 2);
    c.paint(sheet, hex(0xE6E0D0));
    fillBevel(c, box(kMid, kMid - 17, 10, 4.5f, 3.5f), hex(0xF4F0E6), 2, 0.35f);   // pillow
    // The cover starts 10.5 pixels above the centre, and the pillow ends at 12.5, so a strip of
    // sheet stays visible between them. The folded sheet painted afterwards lies across the
    // cover's upper edge.
    Sdf cover = box(kMid, kMid + 8.5f, 14.5f, 19, 2);
    c.paint(cover, bevel(cover, [=](float x, float y) {
        // The folds repeat about every 12.6 pixels down the bed, and the share of x slants them.
        // Brightness runs from 0.85 to 1.05 of the blanket colour.
        float fold = 0.5f + 0.5f * std::sin((y + x * 0.3f) * 0.5f);
        return scaled(blanket, 0.85f + 0.2f * fold);
    }, 2, 0.4f));
    c.paint(box(kMid, kMid - 9.5f, 14.5f, 1.6f), scaled(hex(0xE6E0D0), 0.95f));   // folded sheet
    Sdf head = box(kMid, kMid - 27, 17, 2.5f, 1);
    fillBevel(c, head, woodShader(408, kDarkWood, 5, true), 1, 0.5f);
    return placedObject(c, nullptr, 1.2f);
}

// Paints onto the caller's canvas without outline or shadow; chest adds those. The closed chest
// returns early, and the rest is for the open one.
void chestBody(Canvas& c, bool open)
{
    Sdf body = box(kMid, kMid + 2, 18, 12, 1.5f);
    if (!open) {
        fillBevel(c, body, woodShader(409, hex(0x7A4A26), 4.8f, true), 2, 0.5f);
        // The bands are half a pixel longer than the body at both ends, so they seem to wrap over
        // its edge.
        for (float bx : {kMid - 11, kMid + 11}) fillBevel(c, box(bx, kMid + 2, 2, 12.5f, 0.5f), metalShader(kIron, 410), 1, 0.5f);
        fillBevel(c, box(kMid, kMid + 2, 3.2f, 3.5f, 0.8f), kGold, 1.2f, 0.6f);
        c.paint(box(kMid, kMid + 3, 0.6f, 1.4f), hex(0x2A1A08));
        return;
    }
    fillBevel(c, body, woodShader(409, hex(0x7A4A26), 4.8f, true), 2, 0.5f);
    Sdf inside = box(kMid, kMid + 3, 15, 8.5f, 1);
    c.paint(inside, hex(0x2A1A0E));
    Rng rng(411);
    // Coin centres stay 2 pixels inside the dark opening on each side. Later coins cover earlier
    // ones, which makes them look heaped.
    for (int i = 0; i < 26; ++i) {
        float x = kMid + rng.range(-13, 13), y = kMid + 3 + rng.range(-6.5f, 6.5f);
        fillBevel(c, circle(x, y, rng.range(1.4f, 2.2f)), vary(kGold, rng, 0.12f, 0.05f), 1, 0.7f);
    }
    // The lid spans 16 to 10 pixels above the centre, and the body's back edge lies at 10, so the
    // two just meet as if hinged there.
    fillBevel(c, box(kMid, kMid - 13, 18, 3, 1), woodShader(412, hex(0x6A3E20), 3, true), 1, 0.5f);   // lid, open
    fillBevel(c, box(kMid, kMid + 3, 3, 6, 0.8f), hex(0xB02030), 1.2f, 0.6f);    // a gem among the coins
}

Canvas chest(bool open)
{
    Canvas c(kTileSize, kTileSize);
    chestBody(c, open);
    return placedObject(c);
}

// The wooden lid is painted over a larger iron disc, leaving 2.5 pixels of it showing as the hoop.
Canvas barrel()
{
    Canvas c(kTileSize, kTileSize);
    Sdf rim = circle(kMid, kMid, 16);
    fillBevel(c, rim, metalShader(kIron, 413), 1.5f, 0.6f);
    Sdf lid = circle(kMid, kMid, 13.5f);
    fillBevel(c, lid, woodShader(414, hex(0x8A5E34), 4.5f, true), 2, 0.5f);
    c.paint(ring(circle(kMid, kMid, 11), 0.5f), hex(0x3A2414, 0.5f));
    c.paint(circle(kMid + 5, kMid - 4, 1.3f), hex(0x2A1A0C));   // bung
    return placedObject(c, nullptr, 1.3f);
}

Canvas crate()
{
    Canvas c(kTileSize, kTileSize);
    Sdf body = box(kMid, kMid, 18, 18, 1);
    fillBevel(c, body, woodShader(415, hex(0xA87A46), 6, true), 2, 0.45f);
    Shader frame = woodShader(416, hex(0x8A5E32), 4, false);
    // The boards reach from 13 to 18 pixels off the centre, flush with the crate's sides. The
    // brace that follows has its ends at 13, where the boards begin.
    for (float x : {kMid - 15.5f, kMid + 15.5f}) fillBevel(c, box(x, kMid, 2.5f, 18, 0.5f), frame, 1, 0.5f);
    fillBevel(c, segment(kMid - 13, kMid + 15, kMid + 13, kMid - 15, 2.2f), frame, 1, 0.5f);
    return placedObject(c, nullptr, 1.3f);
}

Canvas bookshelf()
{
    Canvas c(kTileSize, kTileSize);
    Sdf frame = box(kMid, kMid, 29, 11, 1);
    fillBevel(c, frame, woodShader(417, kDarkWood, 5, true), 1.5f, 0.5f);
    Rng rng(418);
    static const Rgba spines[] = {hex(0x8A2020), hex(0x204A8A), hex(0x2A6A30), hex(0x7A5A20), hex(0x5A2A6A), hex(0x9A7A40)};
    float x = kMid - 27;
    // Books are added until one starts 25 or more right of the centre. The last starts before that
    // and is at most 4.2 wide, less the gap of 0.2, so it ends within 29, the edge of the frame.
    while (x < kMid + 25) {
        float w = rng.range(2.4f, 4.2f), depth = rng.range(6.5f, 8.5f);
        Rgba col = vary(spines[rng.below(6)], rng, 0.15f, 0.05f);
        // depth is half the book's length, and the centre moves up by the same amount, so the
        // books all stand on one line at kMid + 8 while their far ends vary. The strip painted
        // after the loop covers that line.
        fillBevel(c, box(x + w / 2, kMid + 8 - depth, w / 2 - 0.2f, depth, 0.4f), col, 0.8f, 0.5f);
        x += w;
    }
    c.paint(box(kMid, kMid + 9, 29, 1.2f), hex(0x3A2212));
    return placedObject(c, nullptr, 1.2f);
}

Canvas altar()
{
    Canvas c(kTileSize, kTileSize);
    Sdf block = box(kMid, kMid, 24, 14, 1.5f);
    fillBevel(c, block, stoneShader(hex(0xB8B0A4), 419), 2.5f, 0.5f);
    // The cloth is half a pixel longer than the block at front and back, so it hangs over both
    // edges.
    Sdf cloth = box(kMid, kMid, 8, 14.5f, 0.5f);
    c.paint(cloth, bevel(cloth, solid(hex(0x7A1C2C)), 1, 0.3f));
    // Gold shows for one pixel in six down the canvas. Between the stripes the colour has alpha 0,
    // which leaves the cloth painted before visible.
    c.paint(box(kMid, kMid, 8, 12.5f, 0.5f), [](float, float y) {
        return std::fmod(std::fabs(y), 6.0f) < 1.0f ? hex(0xD4A83C) : hex(0x7A1C2C, 0);
    });
    for (float x : {kMid - 16, kMid + 16}) {
        fillBevel(c, circle(x, kMid - 6, 3), hex(0xEEE6CC), 1, 0.4f);
        Canvas f(kTileSize, kTileSize);
        flame(f, x, kMid - 7, 1.5f);
        c.composite(f);
    }
    fillBevel(c, circle(kMid, kMid + 1, 4), kGold, 1.5f, 0.6f);   // chalice
    c.paint(circle(kMid, kMid + 1, 2.4f), hex(0x5A0A10));
    return placedObject(c, nullptr, 1.4f);
}

Canvas statue()
{
    Canvas c(kTileSize, kTileSize);
    std::vector<std::pair<float, float>> oct;
    // The half step turns the octagon so that its flat sides, not its corners, face the top,
    // bottom, left and right of the tile.
    for (int i = 0; i < 8; ++i) oct.push_back({kMid + 25 * std::cos(kTau * (i + 0.5f) / 8), kMid + 25 * std::sin(kTau * (i + 0.5f) / 8)});
    Sdf base = polygon(oct);
    fillBevel(c, base, stoneShader(hex(0x6E6A64), 420), 2.5f, 0.5f);
    c.paint(ring(grow(base, -3.5f), 0.5f), hex(0x3A3834, 0.6f));
    // A warrior seen from above: cloak, shoulders, a raised sword and a shield.
    Shader marble = stoneShader(hex(0xD8D4CC), 421);
    Rgba edge = hex(0x4A4640);
    // Each part first gets a dark copy of itself, 0.9 pixels larger. This rim separates pieces of
    // nearly the same stone colour where they overlap. The calls must go from low to high, with
    // the head last.
    auto part = [&](const Sdf& s, const Shader& sh, float bevelWidth) {
        c.paint(grow(s, 0.9f), edge);
        fillBevel(c, s, sh, bevelWidth, 0.65f);
    };
    part(ellipse(kMid, kMid + 6, 14, 10), stoneShader(hex(0xC4BEB4), 425), 3);        // cloak
    part(ellipse(kMid, kMid, 15, 6.5f), marble, 3);                                   // shoulders
    part(segment(kMid + 13, kMid, kMid + 15, kMid - 9, 2.6f), marble, 1.5f);          // sword arm
    part(segment(kMid + 15, kMid - 10, kMid + 15, kMid - 24, 1.3f), solid(hex(0xE4E4E8)), 1);  // blade
    part(box(kMid + 15, kMid - 9.5f, 4, 1.1f, 0.5f), solid(hex(0xB0AA9E)), 0.8f);      // guard
    part(ellipse(kMid - 15, kMid + 2, 5, 8), stoneShader(hex(0xB8B2A6), 426), 2);      // shield
    part(circle(kMid, kMid - 1, 6), marble, 3);                                       // head
    return placedObject(c, nullptr, 2.0f);
}

// Both kinds share the plinth and shading. The broken one swaps the round shaft for a jagged
// outline before the shadow and the shading use it, so these steps follow whichever shape is set.
Canvas pillar(bool broken)
{
    Canvas c(kTileSize, kTileSize);
    Sdf plinth = box(kMid, kMid, 19, 19, 1.5f);
    fillBevel(c, plinth, stoneShader(hex(0x8E8980), 422), 2, 0.5f);
    Sdf shaft = circle(kMid, kMid, 15);
    if (broken) {
        Rng rng(423);
        std::vector<std::pair<float, float>> jag;
        for (int i = 0; i < 14; ++i) {
            // The corners go round in order and vary in radius alone, so the outline can't cross
            // itself. The largest radius, 15.5, stays within the plinth's 19.
            float a = kTau * i / 14, r = rng.range(11, 15.5f);
            jag.push_back({kMid + r * std::cos(a), kMid + r * std::sin(a)});
        }
        shaft = polygon(jag);
    }
    // Must come before the shaft, which then covers all of this shadow except the part sticking
    // out to the lower right.
    c.paint(moved(shaft, 2.5f, 3), hex(0x1A1610, 0.45f));   // the column shades its plinth
    c.paint(shaft, [&](float x, float y) {
        // Fluting: light and dark bands round the shaft, lit from the upper left.
        float a = std::atan2(y - kMid, x - kMid);
        // The 16 has to be a whole number: atan2 jumps by a full turn on the left side, and a
        // fraction would leave a broken flute there.
        float flute = 0.5f + 0.5f * std::cos(a * 16);
        float side = -std::cos(a - 3.9270f) * 0.5f + 0.5f;
        return scaled(hex(0xD4CEC2), 0.72f + 0.3f * side + 0.12f * flute);
    });
    c.paint(ring(shaft, 0.6f), hex(0x4A4640, 0.8f));
    if (broken) {
        // The snapped top: rough, with a darker break in the middle.
        c.paint(lumpy(kMid + 1, kMid + 1, 8, 1.5f, 427, 6), hex(0x8A8478));
        Rng rng(424);
        for (int i = 0; i < 5; ++i) {
            float x = kMid + rng.range(-24, 24), y = kMid + rng.range(16, 26) * (rng.uniform() < 0.5f ? -1 : 1);
            fillBevel(c, box(x, y, rng.range(2, 4), rng.range(1.5f, 3), 0.8f, rng.range(0, 3)), hex(0xB0AA9E), 1, 0.6f);
        }
    }
    return placedObject(c, nullptr, 2.0f);
}

Canvas fireplace()
{
    Canvas c(kTileSize, kTileSize);
    // The glow gets a canvas of its own and goes to placedObject separately, which keeps it apart
    // from the solid shapes in c.
    Canvas under(kTileSize, kTileSize);
    glow(under, kMid, kMid + 4, 30, hex(0xFF9A30, 0.45f));
    // The stone ends 16 below the centre but the cut-out reaches 18, so the cut breaks through the
    // lower side. That leaves a hearth with a back and two sides, open to the front.
    Sdf hearth = subtract(box(kMid, kMid - 4, 28, 20, 2), box(kMid, kMid + 2, 18, 16, 2));
    fillBevel(c, hearth, fittedStone, 2.5f, 0.5f);
    Sdf pit = box(kMid, kMid + 2, 18, 16, 2);
    // Darkest at the back, where y is 18 or less, and lighter towards the front until y = 48.
    c.paint(pit, [](float x, float y) { return mix(hex(0x1A1410), hex(0x3A2A1E), clamp01((y - 18) / 30)); });
    fillBevel(c, segment(kMid - 10, kMid + 6, kMid + 9, kMid - 2, 2.4f), hex(0x5A3A1E), 1, 0.5f);
    fillBevel(c, segment(kMid - 9, kMid - 2, kMid + 10, kMid + 5, 2.4f), hex(0x6A4424), 1, 0.5f);
    Canvas f(kTileSize, kTileSize);
    glow(f, kMid, kMid + 1, 12, hex(0xFFB040, 0.7f));
    flame(f, kMid - 4, kMid + 3, 3.5f);
    flame(f, kMid + 4, kMid + 2, 3);
    // The middle flame is the largest and nearest the front, so it is drawn after the other two.
    flame(f, kMid, kMid + 4, 4);
    c.composite(f);
    return placedObject(c, &under, 1.2f);
}

Canvas rubble()
{
    Canvas c(kTileSize, kTileSize);
    Rng rng(425);
    for (int i = 0; i < 48; ++i) {
        // The square root spreads the stones evenly over the disc. A draw of 0.25 gives r = 12, so
        // a quarter of them fall within half the radius, which is a quarter of the area. Without
        // it they would crowd in the middle.
        float a = rng.range(0, kTau), r = 24 * std::sqrt(rng.uniform());
        float x = kMid + r * std::cos(a), y = kMid + r * std::sin(a) * 0.85f;
        // Stones shrink outwards, to a third of their size at r = 24, so the heap thins out at its
        // rim.
        float size = rng.range(2.5f, 7.0f) * (1 - r / 36);
        std::vector<std::pair<float, float>> pts;
        int corners = 4 + rng.below(3);
        for (int k = 0; k < corners; ++k) {
            // Even with six corners the step is about 1.05 radians, while two neighbours can
            // approach by at most 0.6. The corners therefore keep their order and the outline
            // doesn't fold over itself.
            float t = kTau * k / corners + rng.range(-0.3f, 0.3f), rr = size * rng.range(0.6f, 1.2f);
            pts.push_back({x + rr * std::cos(t), y + rr * std::sin(t)});
        }
        Sdf stone = polygon(pts);
        fillBevel(c, stone, vary(kStone, rng, 0.2f, 0.05f), 1.2f, 0.7f);
    }
    return placedObject(c, nullptr, 0.8f);
}

Canvas trapDoor()
{
    Canvas c(kTileSize, kTileSize);
    Sdf lid = box(kMid, kMid, 20, 20, 1);
    fillBevel(c, lid, woodShader(426, hex(0x7A5030), 6.6f, false), 2, 0.45f);
    // The hinges start at the lid's left edge and the ring sits on the right, so the door reads as
    // opening from the right.
    for (float y : {kMid - 12, kMid + 12}) fillBevel(c, box(kMid - 12, y, 8, 2, 0.5f), metalShader(kIron, 427), 1, 0.6f);
    c.paint(ring(circle(kMid + 12, kMid, 3.2f), 0.8f), hex(0x3A3A3E));
    return placedObject(c, nullptr, 0.4f);
}

Canvas pit()
{
    Canvas c(kTileSize, kTileSize);
    PeriodicFbm edge(428, 4, kN, 3);
    // A circle of radius 22 whose edge wanders by up to 2.5 pixels either way. The lambda refers
    // to the local noise, so this shape and the rim made from it must not be kept after the
    // function returns.
    Sdf hole = [&edge](float x, float y) {
        return std::hypot(x - kMid, y - kMid) - 22 - 5 * (edge.at(x, y) - 0.5f);
    };
    Sdf rim = grow(hole, 3);
    c.paint(rim, stoneShader(hex(0x6E665C), 429));
    c.paint(hole, [&](float x, float y) {
        // The shape's value is negative inside, so d is the distance inwards from the edge. The
        // lit wall fades out over the first 9 pixels.
        float d = -hole(x, y);
        // The far (lower right) wall catches some light, the depth swallows the rest.
        float wall = clamp01(1 - d / 9) * clamp01(((x - kMid) + (y - kMid)) / 30 + 0.5f);
        return mix(hex(0x050403), hex(0x5A5046), wall * 0.8f);
    });
    return c;   // a hole casts no shadow
}

// The stick goes over the bracket, the head over the stick and the flame over them all.
Canvas torch()
{
    Canvas c(kTileSize, kTileSize);
    Canvas under(kTileSize, kTileSize);
    glow(under, kMid, kMid - 6, 31, hex(0xFFB040, 0.5f));
    fillBevel(c, box(kMid, kMid + 15, 9, 3, 1), metalShader(kIron, 430), 1, 0.6f);   // bracket
    fillBevel(c, segment(kMid, kMid + 16, kMid, kMid - 3, 3), hex(0x6A4424), 1, 0.5f);
    fillBevel(c, circle(kMid, kMid - 3, 4.5f), hex(0x3A2A1E), 1, 0.4f);
    Canvas f(kTileSize, kTileSize);
    flame(f, kMid, kMid - 5, 5.5f);
    c.composite(f);
    return placedObject(c, &under, 0.8f);
}

Canvas brazier()
{
    Canvas c(kTileSize, kTileSize);
    Canvas under(kTileSize, kTileSize);
    glow(under, kMid, kMid, 31, hex(0xFF9A30, 0.4f));
    for (int i = 0; i < 3; ++i) {
        float a = kTau * i / 3 + 0.5f;
        // The legs reach 18 pixels out and the bowl painted next covers the inner 13, so just the
        // feet remain visible.
        fillBevel(c, segment(kMid, kMid, kMid + 18 * std::cos(a), kMid + 18 * std::sin(a), 1.8f), kIron, 1, 0.5f);
    }
    fillBevel(c, circle(kMid, kMid, 13), metalShader(hex(0x4A4C52), 431), 2, 0.6f);
    Rng rng(432);
    c.paint(circle(kMid, kMid, 10), hex(0x3A1A0A));
    for (int i = 0; i < 14; ++i) {
        // A corner of this square is 9.9 pixels from the centre, so coal centres stay within the
        // dark bed of radius 10.
        float x = kMid + rng.range(-7, 7), y = kMid + rng.range(-7, 7);
        fillBevel(c, circle(x, y, rng.range(1.5f, 2.6f)), mix(hex(0xC03A10), hex(0xFFB040), rng.uniform()), 0.8f, 0.5f);
    }
    Canvas f(kTileSize, kTileSize);
    flame(f, kMid - 3, kMid, 3.5f);
    flame(f, kMid + 3, kMid + 1, 3);
    c.composite(f);
    return placedObject(c, &under, 1.2f);
}

Canvas candelabra()
{
    Canvas c(kTileSize, kTileSize);
    Canvas under(kTileSize, kTileSize);
    glow(under, kMid, kMid, 26, hex(0xFFD070, 0.4f));
    fillBevel(c, segment(kMid - 12, kMid, kMid + 12, kMid, 1.5f), kGold, 1, 0.6f);
    fillBevel(c, circle(kMid, kMid, 4), kGold, 1.5f, 0.6f);
    Canvas f(kTileSize, kTileSize);
    // The flames collect on one canvas and are laid over the candles after the loop, so no candle
    // can cover a neighbour's flame.
    for (float x : {kMid - 12, kMid, kMid + 12}) {
        fillBevel(c, circle(x, kMid, 2.6f), hex(0xF2ECD8), 1, 0.4f);
        flame(f, x, kMid - 1, 1.6f);
    }
    c.composite(f);
    return placedObject(c, &under, 1.5f);
}

Canvas desk()
{
    Canvas c(kTileSize, kTileSize);
    Sdf top = box(kMid, kMid, 24, 14, 1.5f);
    fillBevel(c, top, woodShader(433, hex(0x6E4426), 7, true), 2, 0.45f);
    // The last number turns the box. The spine and the lines of writing repeat the same turn, so
    // change them together.
    fillBevel(c, box(kMid - 6, kMid + 1, 9, 7, 0.5f, -0.12f), hex(0xEDE3C8), 0.8f, 0.3f);   // open book / papers
    c.paint(box(kMid - 6, kMid + 1, 0.4f, 7, 0, -0.12f), hex(0x8A7A5A));
    // Five lines of writing on each page, at offsets -4, -1.8, 0.4, 2.6 and 4.8.
    for (float y = -4; y <= 5; y += 2.2f) {
        c.paint(box(kMid - 10, kMid + 1 + y, 3, 0.3f, 0, -0.12f), hex(0x5A5040, 0.7f));
        c.paint(box(kMid - 2, kMid + 1 + y, 3, 0.3f, 0, -0.12f), hex(0x5A5040, 0.7f));
    }
    fillBevel(c, circle(kMid + 13, kMid - 5, 2.8f), hex(0x1A1A2A), 1, 0.5f);    // inkwell
    c.paint(segment(kMid + 13, kMid - 5, kMid + 19, kMid - 12, 0.7f), hex(0xF4F0E8));  // quill
    return placedObject(c, nullptr, 1.4f);
}

Canvas wardrobe()
{
    Canvas c(kTileSize, kTileSize);
    Sdf body = box(kMid, kMid, 24, 12, 1.5f);
    fillBevel(c, body, woodShader(434, kDarkWood, 8, false), 2, 0.5f);
    // The gap between the two doors. The knobs sit 2.5 pixels to either side of it.
    c.paint(box(kMid, kMid, 0.6f, 11), hex(0x1E120A));
    for (float x : {kMid - 2.5f, kMid + 2.5f}) fillBevel(c, circle(x, kMid + 5, 1.2f), kGold, 0.8f, 0.6f);
    c.paint(ring(grow(body, -3), 0.4f), hex(0x2A1A0E, 0.5f));
    return placedObject(c, nullptr, 1.6f);
}

Canvas throne()
{
    Canvas c(kTileSize, kTileSize);
    Sdf back = box(kMid, kMid - 14, 17, 6, 2.5f);
    fillBevel(c, back, woodShader(435, hex(0x7A3E1A), 5, true), 2, 0.5f);
    for (float x : {kMid - 15, kMid + 15}) fillBevel(c, box(x, kMid + 2, 3.5f, 13, 1.5f), woodShader(436, hex(0x7A3E1A), 5, false), 1.5f, 0.5f);
    Sdf seat = box(kMid, kMid + 3, 11.5f, 12, 3);
    fillBevel(c, seat, hex(0x9A1E2E), 3, 0.5f);
    // Four studs from one loop: the pair at 15 from the centre goes on the front of the armrests
    // at kMid - 11, the pair at 12 on the back at kMid - 18. The test against 13 tells the pairs
    // apart, so moving a stud across it changes its height too.
    for (float x : {kMid - 15, kMid + 15, kMid - 12, kMid + 12}) fillBevel(c, circle(x, x < kMid - 13 || x > kMid + 13 ? kMid - 11 : kMid - 18, 2), kGold, 1, 0.6f);
    return placedObject(c, nullptr, 1.6f);
}

Canvas well()
{
    Canvas c(kTileSize, kTileSize);
    Sdf wall = subtract(circle(kMid, kMid, 23), circle(kMid, kMid, 15));
    fillBevel(c, wall, fittedStone, 2.5f, 0.5f);
    // The water is 0.2 wider than the hole in the wall, so no transparent seam shows between them.
    // It darkens outwards, from 0.3 of the way to the dark colour in the middle to 0.8 at the
    // wall.
    c.paint(circle(kMid, kMid, 15.2f), [](float x, float y) {
        float d = std::hypot(x - kMid, y - kMid);
        return mix(hex(0x0E2A3A), hex(0x020608), clamp01(d / 15) * 0.5f + 0.3f);
    });
    c.paint(ring(circle(kMid - 3, kMid - 3, 6), 0.4f), hex(0x6A9AB0, 0.4f));
    // Half the beam is 27 long against a wall radius of 23, so it rests on the wall and sticks out
    // 4 pixels on both sides.
    fillBevel(c, box(kMid, kMid, 27, 2.2f, 0.8f), woodShader(437, kWood, 5, true), 1, 0.5f);   // winch beam
    fillBevel(c, circle(kMid, kMid, 4), hex(0x9A7A50), 1.2f, 0.5f);                             // rope drum
    return placedObject(c, nullptr, 1.6f);
}

Canvas sarcophagus()
{
    Canvas c(kTileSize, kTileSize);
    Sdf lid = box(kMid, kMid, 13, 27, 3);
    fillBevel(c, lid, stoneShader(hex(0xB4AC9C), 438), 2.5f, 0.5f);
    Shader carved = stoneShader(hex(0xC8C0B0), 439);
    fillBevel(c, circle(kMid, kMid - 17, 4.5f), carved, 2, 0.5f);
    fillBevel(c, box(kMid, kMid + 3, 6.5f, 15, 3), carved, 2, 0.45f);
    // Two short strokes that cross over the chest. They share the figure's shader, so just their
    // bevel sets them off from it.
    fillBevel(c, segment(kMid - 3, kMid - 4, kMid + 3, kMid + 2, 1.4f), carved, 1, 0.5f);   // folded arms
    fillBevel(c, segment(kMid + 3, kMid - 4, kMid - 3, kMid + 2, 1.4f), carved, 1, 0.5f);
    return placedObject(c, nullptr, 1.5f);
}

Canvas coffin()
{
    Canvas c(kTileSize, kTileSize);
    // The corners follow the outline in order, widest at the shoulders, 13 to each side at kMid -
    // 14. The foot end is slightly wider than the head end.
    Sdf body = polygon({{kMid - 7, kMid - 27}, {kMid + 7, kMid - 27}, {kMid + 13, kMid - 14}, {kMid + 8, kMid + 27},
                        {kMid - 8, kMid + 27}, {kMid - 13, kMid - 14}});
    fillBevel(c, body, woodShader(440, kDarkWood, 6, false), 2, 0.5f);
    c.paint(box(kMid, kMid - 8, 1, 8), hex(0xC8B070));
    c.paint(box(kMid, kMid - 10, 5, 1), hex(0xC8B070));
    return placedObject(c, nullptr, 1.2f);
}

Canvas anvil()
{
    Canvas c(kTileSize, kTileSize);
    fillBevel(c, box(kMid, kMid + 3, 10, 10, 2), woodShader(441, hex(0x6A4A2A), 5, true), 1.5f, 0.4f);   // stump
    // The horn's base matches the left side of the block exactly, at 9 left of the centre and 5 up
    // and down. Joining the shapes first gives the bevel one outline; painted apart, each would
    // get its own edge and a line would show between them.
    Sdf body = unite(box(kMid + 3, kMid, 12, 5, 1), polygon({{kMid - 9, kMid - 5}, {kMid - 20, kMid}, {kMid - 9, kMid + 5}}));
    fillBevel(c, body, metalShader(hex(0x3E4046), 442), 2, 0.7f);
    fillBevel(c, box(kMid + 16, kMid + 11, 5, 1.2f, 0.5f, 0.4f), hex(0x5A5C62), 1, 0.6f);   // hammer head
    c.paint(segment(kMid + 16, kMid + 11, kMid + 9, kMid + 18, 1), hex(0x8A6A40));
    return placedObject(c, nullptr, 1.4f);
}

Canvas cauldron()
{
    Canvas c(kTileSize, kTileSize);
    Canvas under(kTileSize, kTileSize);
    glow(under, kMid, kMid, 27, hex(0x80FF60, 0.25f));
    fillBevel(c, circle(kMid, kMid, 17), metalShader(hex(0x2E3034), 443), 3, 0.7f);
    c.paint(circle(kMid, kMid, 13), [](float x, float y) {
        // The distance is taken from a point 3 pixels up and left of the middle, which puts the
        // bright spot there and makes the brew look lit from that side.
        float d = std::hypot(x - kMid + 3, y - kMid + 3);
        return mix(hex(0x8AE05A), hex(0x2E7A22), clamp01(d / 16));
    });
    Rng rng(444);
    for (int i = 0; i < 7; ++i) {
        float x = kMid + rng.range(-8, 8), y = kMid + rng.range(-8, 8);
        c.paint(ring(circle(x, y, rng.range(1.2f, 2.5f)), 0.45f), hex(0xD0FFB0, 0.8f));
    }
    // The handles begin at 16, one pixel inside the rim of radius 17, so they join it without a
    // gap.
    fillBevel(c, segment(kMid - 19, kMid, kMid - 16, kMid, 1.4f), kIron, 0.8f, 0.5f);
    fillBevel(c, segment(kMid + 16, kMid, kMid + 19, kMid, 1.4f), kIron, 0.8f, 0.5f);
    return placedObject(c, &under, 1.3f);
}

Canvas weaponRack()
{
    Canvas c(kTileSize, kTileSize);
    Shader wood = woodShader(445, kDarkWood, 4, true);
    fillBevel(c, box(kMid, kMid - 8, 27, 2, 0.8f), wood, 1, 0.5f);
    fillBevel(c, box(kMid, kMid + 10, 27, 2, 0.8f), wood, 1, 0.5f);
    // Weapons stand 10 pixels apart and come after the rails, so they lean over them. Even places
    // hold swords and odd ones spears, which gives three swords and two spears.
    for (int i = 0; i < 5; ++i) {
        float x = kMid - 20 + i * 10;
        if (i % 2 == 0) {   // sword
            fillBevel(c, segment(x, kMid - 20, x, kMid + 12, 1.6f), hex(0xC8CCD4), 1, 0.7f);
            fillBevel(c, box(x, kMid + 14, 4, 1, 0.5f), kGold, 0.8f, 0.6f);
            c.paint(segment(x, kMid + 15, x, kMid + 20, 1.1f), hex(0x5A3A1E));
        } else {            // spear
            c.paint(segment(x, kMid - 14, x, kMid + 24, 1.0f), hex(0x8A6A40));
            fillBevel(c, polygon({{x - 2.4f, kMid - 14}, {x, kMid - 24}, {x + 2.4f, kMid - 14}}), hex(0xB8BCC4), 0.8f, 0.6f);
        }
    }
    return placedObject(c, nullptr, 1.0f);
}

Canvas rug()
{
    Canvas c(kTileSize, kTileSize);
    Sdf body = box(kMid, kMid, 25, 18, 0.5f);
    PeriodicFbm fibre(446, 32, kN, 2);
    c.paint(body, [&](float x, float y) {
        float bx = std::fabs(x - kMid), by = std::fabs(y - kMid);
        // The distance to the nearest side of the rug, using the half sizes 25 and 18 of the body.
        // It has to change with them, or the border won't follow the edge.
        float inset = std::min(25 - bx, 18 - by);
        Rgba col = hex(0x2A3A6A);
        // Later tests win. The border colours everything under 4, then the gold line takes the
        // strip from 3.3 to 4.7, so swapping the two would halve the line.
        if (inset < 4) col = hex(0x8A2A22);
        if (std::fabs(inset - 4) < 0.7f) col = hex(0xD4B060);
        // Equal values form a diamond that is wider than high. The gold outline near 0.8 reaches
        // 12.8 pixels sideways but 8 up and down.
        float diamond = bx / 16 + by / 10;
        if (inset >= 4 && std::fabs(diamond - 0.8f) < 0.09f) col = hex(0xD4B060);
        if (inset >= 4 && diamond < 0.35f) col = hex(0x8A2A22);
        return scaled(col, 0.88f + 0.22f * fibre.at(x, y));
    });
    for (float y = kMid - 17; y <= kMid + 17; y += 2.5f)
        for (float x : {kMid - 27.5f, kMid + 27.5f}) c.paint(segment(x - 2, y, x + 2, y, 0.45f), hex(0xE0D0A0));
    return c;   // flat on the floor: no shadow
}

Canvas bones()
{
    Canvas c(kTileSize, kTileSize);
    Rgba bone = hex(0xE8E0C8);
    // Draws the shaft and then two knobs at each end, set off to both sides. The end points must
    // differ, as the direction is divided by the bone's length.
    auto longBone = [&](float x0, float y0, float x1, float y1) {
        fillBevel(c, segment(x0, y0, x1, y1, 1.4f), bone, 1, 0.5f);
        for (auto [x, y] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
            // The shaft's direction turned by a right angle and brought to length 1. For the bone
            // from (40, 20) to (46, 38) it is (18, -6) / 18.97, about (0.95, -0.32), so the knobs
            // sit about 1.5 across and 0.5 up or down from the end.
            float dx = (y1 - y0), dy = -(x1 - x0), len = std::hypot(dx, dy);
            dx /= len;
            dy /= len;
            fillBevel(c, circle(x + dx * 1.6f, y + dy * 1.6f, 1.9f), bone, 1, 0.5f);
            fillBevel(c, circle(x - dx * 1.6f, y - dy * 1.6f, 1.9f), bone, 1, 0.5f);
        }
    };
    longBone(14, 44, 34, 36);
    longBone(30, 50, 50, 42);
    longBone(40, 20, 46, 38);
    for (int i = 0; i < 5; ++i) fillBevel(c, ellipse(22 + i * 2.5f, 24 + i * 0.5f, 1.2f, 4.5f), bone, 1, 0.4f);   // ribs
    fillBevel(c, circle(24, 26, 7.5f), bone, 2, 0.55f);   // skull
    fillBevel(c, box(24, 33, 4.5f, 2.5f, 1.5f), bone, 1, 0.4f);
    c.paint(circle(21.5f, 27, 1.8f), hex(0x2A241C));
    c.paint(circle(26.5f, 27, 1.8f), hex(0x2A241C));
    return placedObject(c, nullptr, 0.6f);
}

Canvas sacks()
{
    Canvas c(kTileSize, kTileSize);
    PeriodicFbm weave(447, 32, kN, 1);
    // Refers to the local noise instead of sharing it as stoneShader does. That works because the
    // shader is used within this function alone.
    Shader burlap = [&](float x, float y) { return scaled(hex(0xB09468), 0.85f + 0.25f * weave.at(x, y)); };
    // Position and radius of each sack. The second is painted over the first where they overlap,
    // and the parts below scale with r.
    for (auto [x, y, r] : {std::tuple{kMid - 8, kMid + 5, 12.0f}, std::tuple{kMid + 9, kMid - 5, 11.0f}}) {
        // A full sack lying down: round body, the tied neck and its ruffled end at the top.
        Sdf body = ellipse(x, y + 2, r, r * 0.85f);
        fillBevel(c, body, burlap, 5, 0.55f);
        for (float dx : {-0.5f, 0.0f, 0.5f})
            c.paint(segment(x + dx * r * 0.9f, y + r * 0.55f, x + dx * 2, y - r * 0.55f, 0.45f), hex(0x6A5434, 0.45f));
        fillBevel(c, box(x, y - r * 0.72f, 2.6f, 2, 1), hex(0x8A7048), 1, 0.5f);          // neck
        fillBevel(c, lumpy(x, y - r * 0.72f - 4, 4.2f, 0.8f, 448, 5), burlap, 1.5f, 0.5f);  // ruffled end
        c.paint(box(x, y - r * 0.72f, 3, 0.6f), hex(0x5A3A1E));                           // cord
    }
    return placedObject(c, nullptr, 1.2f);
}

Canvas lever()
{
    Canvas c(kTileSize, kTileSize);
    fillBevel(c, box(kMid, kMid, 9, 6, 1), metalShader(kIron, 448), 1.5f, 0.6f);
    // The slot comes before the stick, which rises out of it, and the knob comes last because it
    // covers the stick's end.
    c.paint(box(kMid, kMid, 6, 1), hex(0x1A1A1E));
    fillBevel(c, segment(kMid, kMid, kMid + 10, kMid - 14, 1.4f), hex(0x8A8C92), 1, 0.6f);
    fillBevel(c, circle(kMid + 10, kMid - 14, 3), hex(0xA01E1E), 1.2f, 0.6f);
    return placedObject(c, nullptr, 1.5f);
}

Canvas fountain()
{
    Canvas c(kTileSize, kTileSize);
    Sdf basin = circle(kMid, kMid, 28);
    fillBevel(c, basin, stoneShader(hex(0xB8B2A6), 449), 3, 0.5f);
    const float tau = kTau;
    c.paint(circle(kMid, kMid, 23.5f), [tau](float x, float y) {
        float d = std::hypot(x - kMid, y - kMid);
        // One ring every 5 pixels outwards from the middle. The mix below keeps between 0.1 and
        // 0.6, so neither water colour appears pure.
        float ripple = 0.5f + 0.5f * std::sin(d * tau / 5);
        return mix(hex(0x2E6E98), hex(0x6AB0D0), ripple * 0.5f + 0.1f);
    });
    fillBevel(c, circle(kMid, kMid, 7), stoneShader(hex(0xC8C2B6), 450), 2, 0.6f);
    fillBevel(c, circle(kMid, kMid, 3), hex(0xD8F0FF), 1.5f, 0.4f);
    return placedObject(c, nullptr, 0.8f);
}

Canvas campfire()
{
    Canvas c(kTileSize, kTileSize);
    Canvas under(kTileSize, kTileSize);
    glow(under, kMid, kMid, 31, hex(0xFF9A30, 0.45f));
    Rng rng(451);
    for (int i = 0; i < 10; ++i) {
        float a = kTau * i / 10;
        // The stones are centred 15 out and at most 4 in half width, so their inner edges just
        // reach the ash bed of radius 11.
        fillBevel(c, ellipse(kMid + 15 * std::cos(a), kMid + 15 * std::sin(a), 4, 3.2f), vary(kStone, rng, 0.15f, 0.05f), 1.2f, 0.6f);
    }
    c.paint(circle(kMid, kMid, 11), hex(0x2A2018));
    for (int i = 0; i < 4; ++i) {
        float a = kTau * i / 4 + 0.4f;
        // The logs run from 10 pixels out to 2 and stop short of the centre, so they form a star
        // inside the ash bed that the flames then cover.
        fillBevel(c, segment(kMid + 10 * std::cos(a), kMid + 10 * std::sin(a), kMid + 2 * std::cos(a), kMid + 2 * std::sin(a), 2.2f),
                  hex(0x6A4424), 1, 0.5f);
    }
    Canvas f(kTileSize, kTileSize);
    flame(f, kMid - 2, kMid + 2, 4);
    flame(f, kMid + 3, kMid + 1, 3.5f);
    c.composite(f);
    return placedObject(c, &under, 0.6f);
}

}  // namespace

// Objects go on the object layer unless a call names another. The rug, trap door and pit are part
// of the ground and use the floor feature layer. A builder with variants, such as the bed or the
// chest, is entered once per variant under its own name.
void addFurniture(TileCatalog& catalog)
{
    auto add = [&](const char* name, Canvas c, int layer = kObjectLayer) { catalog.add(name, layer, std::move(c)); };
    add("Table", table());
    add("Round Table", roundTable());
    add("Chair", chair());
    add("Bench", bench());
    add("Stool", stool());
    add("Bed", bed(hex(0x8A2A2A)));
    add("Blue Bed", bed(hex(0x2A4A8A)));
    add("Chest", chest(false));
    add("Open Chest", chest(true));
    add("Barrel", barrel());
    add("Crate", crate());
    add("Bookshelf", bookshelf());
    add("Desk", desk());
    add("Wardrobe", wardrobe());
    add("Throne", throne());
    add("Altar", altar());
    add("Statue", statue());
    add("Pillar", pillar(false));
    add("Broken Pillar", pillar(true));
    add("Fireplace", fireplace());
    add("Torch", torch());
    add("Brazier", brazier());
    add("Candelabra", candelabra());
    add("Campfire", campfire());
    add("Well", well());
    add("Fountain", fountain());
    add("Sarcophagus", sarcophagus());
    add("Coffin", coffin());
    add("Anvil", anvil());
    add("Cauldron", cauldron());
    add("Weapon Rack", weaponRack());
    add("Sacks", sacks());
    add("Lever", lever());
    add("Bones", bones());
    add("Rubble", rubble());
    add("Rug", rug(), kFloorFeatureLayer);
    add("Trap Door", trapDoor(), kFloorFeatureLayer);
    add("Pit", pit(), kFloorFeatureLayer);
}

}  // namespace art
