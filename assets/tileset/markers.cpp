// Hidden markers: game-master notes on the map (traps, secret doors, treasure). They are
// flagged hidden, so the map shows them only while hidden tiles are shown, and sit on
// the top layer. Bright, simple symbols on a translucent disc, readable over anything.

#include "textures.h"
#include "tile_catalog.h"

#include <cmath>

namespace art {
namespace {

// Builds six symbol tiles and registers them on the marker layer. Each painter starts from
// badge(), which supplies the tinted disc and rim, then lays its symbol on top in painting order,
// so later shapes cover earlier ones. Coordinates are offsets from the tile centre, with y growing
// downwards, while sizes are fixed numbers that do not follow kTileSize.
constexpr float kN = static_cast<float>(kTileSize);
constexpr float kMid = kN / 2;
constexpr float kTau = 6.2831853f;

// The rim is centred on radius 26, just inside the 27 disc, so symbols should stay within about 25
// of the centre to keep clear of it.
Canvas badge(Rgba tint)
{
    Canvas c(kTileSize, kTileSize);
    c.paint(circle(kMid, kMid, 27), withAlpha(tint, 0.22f));
    c.paint(ring(circle(kMid, kMid, 26), 1.6f), withAlpha(tint, 0.95f));
    return c;
}

// All parts scale with h around (cx, cy). For h = 20 the tapering bar runs from 10 above to 4
// below the centre, and the dot covers 5.6 to 9.6 below, leaving a small gap between them.
void exclamation(Canvas& c, float cx, float cy, float h, Rgba col)
{
    c.paint(polygon({{cx - h * 0.13f, cy - h * 0.5f}, {cx + h * 0.13f, cy - h * 0.5f}, {cx + h * 0.06f, cy + h * 0.2f},
                     {cx - h * 0.06f, cy + h * 0.2f}}),
            col);
    c.paint(circle(cx, cy + h * 0.38f, h * 0.1f), col);
}

Canvas trapMarker()
{
    Canvas c = badge(hex(0xE02020));
    Sdf tri = polygon({{kMid, kMid - 17}, {kMid + 17, kMid + 13}, {kMid - 17, kMid + 13}});
    // The enlarged dark triangle goes down first; the yellow one then covers all but a thin
    // outline.
    c.paint(grow(tri, 1.5f), hex(0x400808, 0.9f));
    c.paint(tri, hex(0xF0C020));
    exclamation(c, kMid, kMid + 1, 20, hex(0x201008));
    return c;
}

Canvas secretDoorMarker()
{
    Canvas c = badge(hex(0xA040E0));
    // A dashed door outline across the cell, with a keyhole.
    Sdf door = box(kMid, kMid, 24, 8, 1);
    c.paint(ring(door, 1.2f), [](float x, float y) {
        // Along a straight edge one coordinate is constant, so the pattern repeats every 8 units:
        // 4.5 light, then 3.5 dark. A sum of 20 leaves 4 and is light, 21 leaves 5 and is dark.
        bool dash = std::fmod(x + y, 8.0f) < 4.5f;
        return dash ? hex(0xE8C8FF) : hex(0x5A1A80);
    });
    c.paint(circle(kMid, kMid - 1.5f, 3), hex(0x2A0840));
    // The slot starts at the centre line, above the circle's lower edge at 1.5 below it, so the
    // two shapes join into one keyhole.
    c.paint(polygon({{kMid - 2, kMid}, {kMid + 2, kMid}, {kMid + 3, kMid + 6}, {kMid - 3, kMid + 6}}), hex(0x2A0840));
    return c;
}

Canvas treasureMarker()
{
    Canvas c = badge(hex(0xE0B020));
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between tip radius 18 and notch radius 7.5.
        // Starting at minus a quarter turn puts the first tip straight up.
        float a = -kTau / 4 + kTau * i / 10, r = (i % 2 == 0) ? 18 : 7.5f;
        star.push_back({kMid + r * std::cos(a), kMid + 1 + r * std::sin(a)});
    }
    Sdf s = polygon(star);
    c.paint(grow(s, 1.4f), hex(0x503808, 0.9f));
    c.paint(s, bevel(s, solid(hex(0xF4CC40)), 3, 0.5f));
    return c;
}

Canvas ambushMarker()
{
    Canvas c = badge(hex(0xE07020));
    // The factor dir mirrors the blade about the vertical centre line, and the second pass paints
    // over the first where they cross.
    for (float dir : {-1.0f, 1.0f}) {
        float x0 = kMid - 14 * dir, y0 = kMid + 14, x1 = kMid + 12 * dir, y1 = kMid - 12;
        c.paint(segment(x0, y0, x1, y1, 2.6f), hex(0x3A1A08));
        c.paint(segment(x0, y0, x1, y1, 1.6f), hex(0xE8ECF4));
        float gx = kMid - 8 * dir, gy = kMid + 8;
        c.paint(segment(gx - 4, gy - 4 * dir * dir, gx + 4, gy + 4 * dir * dir, 1.6f), hex(0x8A5A20));
        c.paint(segment(gx - 4 * dir, gy + 4, gx + 4 * dir, gy - 4, 1.6f), hex(0xC89030));
    }
    return c;
}

Canvas pressurePlateMarker()
{
    Canvas c = badge(hex(0xE02020));
    Sdf plate = box(kMid, kMid, 13, 13, 2);
    c.paint(plate, bevel(plate, solid(hex(0x9A948C)), 2, 0.5f));
    c.paint(ring(plate, 1.2f), hex(0xE02020));
    c.paint(segment(kMid - 7, kMid - 7, kMid + 7, kMid + 7, 1.5f), hex(0xE02020));
    c.paint(segment(kMid + 7, kMid - 7, kMid - 7, kMid + 7, 1.5f), hex(0xE02020));
    return c;
}

Canvas monsterMarker()
{
    Canvas c = badge(hex(0x30A040));
    // Cranium and jaw are united before shading, so the bevel follows their joint outline and not
    // a seam between them.
    Sdf skull = unite(circle(kMid, kMid - 3, 12), box(kMid, kMid + 9, 7, 5, 2));
    c.paint(skull, bevel(skull, solid(hex(0xF0ECE0)), 2, 0.4f));
    c.paint(circle(kMid - 5, kMid - 2, 3.4f), hex(0x1A2A1A));
    c.paint(circle(kMid + 5, kMid - 2, 3.4f), hex(0x1A2A1A));
    c.paint(polygon({{kMid, kMid + 2}, {kMid - 2, kMid + 6}, {kMid + 2, kMid + 6}}), hex(0x1A2A1A));
    return c;
}

}  // namespace

void addMarkers(TileCatalog& catalog)
{
    // The closing true marks the tile as hidden; the other arguments are name, layer and picture.
    catalog.add("Trap Marker", kMarkerLayer, trapMarker(), true);
    catalog.add("Secret Door Marker", kMarkerLayer, secretDoorMarker(), true);
    catalog.add("Pressure Plate Marker", kMarkerLayer, pressurePlateMarker(), true);
    catalog.add("Hidden Treasure Marker", kMarkerLayer, treasureMarker(), true);
    catalog.add("Ambush Marker", kMarkerLayer, ambushMarker(), true);
    catalog.add("Monster Marker", kMarkerLayer, monsterMarker(), true);
}

}  // namespace art
