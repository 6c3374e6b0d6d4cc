#pragma once
// Building blocks shared by the floor and wall families: courses of slabs or planks that
// repeat with the tile, fitted stones, and wood grain.

#include "painter.h"

#include <vector>

namespace art {

// Where a pixel lies within a course-laid pattern (flagstones, bricks, planks).
struct SlabHit {
    int id = 0;                          // stable per slab
    float left = 0, right = 0, top = 0, bottom = 0;  // distances to the slab's sides
    float u = 0, v = 0;                  // position inside the slab
    float length = 0, depth = 0;         // slab size along and across the course
};

// Horizontal courses of slabs that repeat every `period` pixels both ways. Each course
// has its own joints, chosen from the generator.
class SlabLayout {
public:
    SlabLayout(std::uint64_t seed, float period, std::vector<float> courseHeights, float minLength, float maxLength);
    // Regular bond: every course has equal slabs, shifted by half a slab on odd courses.
    static SlabLayout regular(float period, int courses, int perCourse);
    SlabHit at(float x, float y) const;

private:
    SlabLayout() = default;
    float period_ = 64;
    std::vector<float> courseTop_, courseHeight_;
    std::vector<std::vector<float>> joints_;   // per course, ascending, within 0..period
};

// Colour of a slab pixel: mortar in the joints, a bevelled rim lit from the upper left.
Rgba slabShade(Rgba slab, const SlabHit& hit, Rgba mortar, float joint, float rim, float strength);

// Fitted stones: colour of a pixel of a Voronoi stone with dark joints and a rounded top.
Rgba stoneShade(Rgba stone, const VoronoiHit& hit, float x, float y, Rgba mortar, float joint, float roundness);

// A little per-item variation of a colour: brightness and warmth.
Rgba vary(Rgba c, Rng& rng, float brightness, float warmth);
Rgba vary(Rgba c, int id, std::uint64_t seed, float brightness, float warmth);

// Grain lines running along x, for wood; 0..1.
float woodGrain(const PeriodicNoise& warp, float x, float y, float lines);

// An object ready for the tileset: a thin dark outline for legibility at small zoom and
// a soft shadow towards the lower right, on a transparent background. `under` (glow,
// stains) is drawn first and casts no shadow.
Canvas placedObject(Canvas object, const Canvas* under = nullptr, float lift = 1.0f);

// Planks running along x (or y), `plank` pixels wide, with grain and dark seams.
Shader woodShader(std::uint64_t seed, Rgba wood, float plank, bool alongX);
// Brushed metal.
Shader metalShader(Rgba base, std::uint64_t seed);
// A radial glow: colour at the centre fading to nothing at `radius`.
void glow(Canvas& c, float cx, float cy, float radius, Rgba colour);
// A small flame with a bright core.
void flame(Canvas& c, float cx, float cy, float size);

// A round shape with a wobbly outline: radius r plus a few lobes.
Sdf lumpy(float cx, float cy, float r, float wobble, std::uint64_t seed, int lobes);
// Foliage seen from above: a crown of overlapping leaf clumps lit from the upper left,
// optionally sprinkled with blossoms.
void foliage(Canvas& c, float cx, float cy, float r, Rgba leaf, std::uint64_t seed, int clumps, Rgba blossom = {});

}  // namespace art
