// Walls. Each material comes three ways:
//  - "<material> Wall": the plain texture, repeating seamlessly, for solid rock and
//    full-cell walls;
//  - "<material> Wall Section": for the wall-section masks, which keep a centre square
//    and up to four arms of it; the long sides of every arm are always outer edges, so
//    they carry a dark outline and a rim lit from the upper left, and the strip looks
//    raised whichever arms the mask keeps;
//  - "<material> Wall Diagonal": for the diagonal masks, with the same outline and rim
//    on both sides of the anti-diagonal, so either half looks finished.

#include "textures.h"
#include "tile_catalog.h"
#include "wall_textures.h"

#include <cmath>

namespace art {
namespace {

constexpr float kN = static_cast<float>(kTileSize);

Rgba brick(float x, float y)
{
    static const SlabLayout layout = SlabLayout::regular(kN, 8, 4);
    static const PeriodicFbm grain(201, 16, kN, 2);
    SlabHit hit = layout.at(x, y);
    Rgba b = vary(hex(0x9A4A32), hit.id, 201, 0.12f, 0.06f);
    b = scaled(b, 0.85f + 0.3f * grain.at(x, y));
    return slabShade(b, hit, hex(0x6A6258), 0.9f, 1.6f, 0.25f);
}

Rgba caveRock(float x, float y)
{
    static const PeriodicFbm rock(202, 3, kN, 5, 0.55f);
    static const PeriodicFbm fine(203, 16, kN, 2);
    auto h = [](float a, float b) { return rock.at(a, b); };
    float light = heightLight(h, x, y, 30);
    Rgba c = mix(hex(0x4A4036), hex(0x7A6E60), rock.at(x, y));
    return scaled(c, (0.5f + 0.65f * light) * (0.9f + 0.2f * fine.at(x, y)));
}

Rgba ashlar(float x, float y)
{
    static const SlabLayout layout = SlabLayout::regular(kN, 4, 2);
    static const PeriodicFbm grain(204, 8, kN, 3);
    static const PeriodicFbm speck(205, 32, kN, 1);
    SlabHit hit = layout.at(x, y);
    Rgba b = vary(hex(0x565A60), hit.id, 204, 0.08f, 0.02f);
    b = scaled(b, 0.85f + 0.25f * grain.at(x, y) + 0.15f * (speck.at(x, y) - 0.5f));
    return slabShade(b, hit, hex(0x1E2024), 1.0f, 2.5f, 0.3f);
}

Rgba logs(float x, float y)
{
    static const SlabLayout layout(206, kN, std::vector<float>(8, 8.0f), 40, 64);
    static const PeriodicNoise warp(207, 3, 12, kN);
    SlabHit hit = layout.at(x, y);
    Rgba w = vary(hex(0x7A5434), hit.id, 206, 0.1f, 0.05f);
    float g = woodGrain(warp, x + hit.id * 11.0f, hit.top, 0.9f);
    // Round logs: lit on their upper side, dark where they meet.
    float across = (hit.top / hit.depth) * 2 - 1;
    float round = std::sqrt(std::max(0.0f, 1 - across * across));
    float k = (0.45f + 0.55f * round) * (1 - 0.25f * across) * (0.88f + 0.18f * g);
    Rgba c = scaled(w, k);
    // Cut log ends where two logs meet.
    float end = std::min(hit.left, hit.right);
    return mix(hex(0x2A1C10), c, smoothstep(0.3f, 1.2f, end));
}

enum class Finish { Plain, Section, Diagonal };

// Outline and rim: `edge` is the distance to the outer edge in pixels, `lit` whether
// the edge faces the light.
Rgba rimmed(Rgba c, float edge, bool lit)
{
    if (edge < 0.9f) return mix(c, hex(0x141210), 0.75f);
    float rim = 1 - clamp01((edge - 0.9f) / 2.6f);
    return scaled(c, 1 + rim * (lit ? 0.3f : -0.35f));
}

Rgba finish(const Shader& texture, Finish f, float x, float y)
{
    Rgba c = texture(x, y);
    int col = static_cast<int>(x), row = static_cast<int>(y);
    const int s = kTileSize / 3, far = kTileSize - 1 - s;
    if (f == Finish::Section) {
        bool bandCol = col <= s || col >= far, bandRow = row <= s || row >= far;
        if (bandCol && !bandRow) {   // left or right arm: its top and bottom are edges
            int top = row - (s + 1), bottom = (far - 1) - row;
            return top <= bottom ? rimmed(c, top + 0.5f, true) : rimmed(c, bottom + 0.5f, false);
        }
        if (bandRow && !bandCol) {   // up or down arm: its left and right sides are edges
            int left = col - (s + 1), right = (far - 1) - col;
            return left <= right ? rimmed(c, left + 0.5f, true) : rimmed(c, right + 0.5f, false);
        }
        if (bandRow && bandCol) return scaled(c, 0.8f);   // corner blocks, masked away in use
        return c;
    }
    if (f == Finish::Diagonal) {
        int d = row + col - (kTileSize - 1);
        // Pixel steps across the diagonal are 1/sqrt(2) pixel apart.
        if (d <= 0) return rimmed(c, (-d) * 0.7071f + 0.35f, false);
        return rimmed(c, (d - 1) * 0.7071f + 0.35f, true);
    }
    return c;
}

void addMaterial(TileCatalog& catalog, const std::string& material, const Shader& texture)
{
    for (auto [f, suffix] : {std::pair{Finish::Plain, ""}, std::pair{Finish::Section, " Section"},
                             std::pair{Finish::Diagonal, " Diagonal"}}) {
        Canvas c(kTileSize, kTileSize);
        c.fill([&, f = f](float x, float y) { return finish(texture, f, x, y); });
        catalog.add(material + " Wall" + suffix, kWallLayer, std::move(c));
    }
}

}  // namespace

Rgba fittedStone(float x, float y)
{
    static const PeriodicVoronoi cells(200, 4, 4, kN, 0.75f);
    static const PeriodicFbm grain(208, 8, kN, 3);
    VoronoiHit hit = cells.at(x, y);
    Rgba s = scaled(vary(hex(0x86827C), hit.id, 200, 0.12f, 0.04f), 0.85f + 0.25f * grain.at(x, y));
    return stoneShade(s, hit, x, y, hex(0x2E2C2A), 1.2f, 3.0f);
}

void addWalls(TileCatalog& catalog)
{
    addMaterial(catalog, "Stone", fittedStone);
    addMaterial(catalog, "Brick", brick);
    addMaterial(catalog, "Dungeon", ashlar);
    addMaterial(catalog, "Cave", caveRock);
    addMaterial(catalog, "Log", logs);
}

}  // namespace art
