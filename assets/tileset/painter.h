#pragma once
// A small procedural painter for the default tileset: a float RGBA canvas, a seeded
// generator of our own (so the tiles come out identical on every machine and library
// version), periodic noise for textures that tile, and anti-aliased shapes given as
// signed distance functions (negative inside, in pixels).

#include <cstdint>
#include <functional>
#include <vector>

namespace art {

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
// Scales the colour channels (k < 1 darker, k > 1 lighter), alpha kept.
Rgba scaled(Rgba c, float k);
Rgba withAlpha(Rgba c, float a);

float clamp01(float v);
float lerp(float a, float b, float t);
float smoothstep(float e0, float e1, float x);

// splitmix64: tiny, fast and the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    float uniform();                       // [0, 1)
    float range(float lo, float hi);       // [lo, hi)
    int below(int n);                      // 0 .. n-1
private:
    std::uint64_t state_;
};

// Value noise on a lattice of `cells` x `cells` that repeats every `period` pixels,
// so a texture made of it joins itself at the tile borders.
class PeriodicNoise {
public:
    PeriodicNoise(std::uint64_t seed, int cells, float period) : PeriodicNoise(seed, cells, cells, period) {}
    // Different lattice counts across and down give stretched noise (wood grain).
    PeriodicNoise(std::uint64_t seed, int cellsX, int cellsY, float period);
    float at(float x, float y) const;      // 0..1
private:
    int cellsX_, cellsY_;
    float period_;
    std::vector<float> lattice_;
};

// Sum of octaves of periodic value noise (each octave doubles the lattice), 0..1.
class PeriodicFbm {
public:
    PeriodicFbm(std::uint64_t seed, int baseCells, float period, int octaves, float gain = 0.5f);
    float at(float x, float y) const;
private:
    std::vector<PeriodicNoise> octaves_;
    float gain_;
};

// Periodic Voronoi cells: jittered points on a grid that wraps every `period` pixels.
struct VoronoiHit {
    float f1 = 0, f2 = 0;      // distance to nearest and second nearest point
    int id = 0;                // index of the nearest point's cell (stable per cell)
    float cx = 0, cy = 0;      // nearest point (may lie outside 0..period)
};

class PeriodicVoronoi {
public:
    PeriodicVoronoi(std::uint64_t seed, int cellsX, int cellsY, float period, float jitter);
    VoronoiHit at(float x, float y) const;
    int count() const { return cellsX_ * cellsY_; }
private:
    int cellsX_, cellsY_;
    float period_;
    std::vector<float> px_, py_;
};

// A periodic function sampled once on a fine grid and read back with bilinear
// interpolation: for fields that are costly to evaluate and are read many times.
class PeriodicTable {
public:
    PeriodicTable(const std::function<float(float, float)>& f, float period, int samples);
    float at(float x, float y) const;
private:
    float period_;
    int n_;
    std::vector<float> v_;
};

using Sdf = std::function<float(float, float)>;
using Shader = std::function<Rgba(float, float)>;
Shader solid(Rgba c);

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }

    Rgba at(int x, int y) const;           // straight colour
    void set(int x, int y, Rgba c);
    void fill(Rgba c);
    void fill(const Shader& shader);
    // Source-over with an extra coverage factor.
    void blend(int x, int y, Rgba c, float coverage = 1.0f);
    // Fills the shape (anti-aliased edge) with the shader's colour.
    void paint(const Sdf& shape, const Shader& shader);
    void paint(const Sdf& shape, Rgba c);
    // As paint, but only visits the pixels inside the given box (for small shapes).
    void paint(const Sdf& shape, const Shader& shader, float x0, float y0, float x1, float y1);
    void paint(const Sdf& shape, Rgba c, float x0, float y0, float x1, float y1) { paint(shape, solid(c), x0, y0, x1, y1); }
    // Draws `top` over this canvas, shifted by (dx, dy) whole pixels.
    void composite(const Canvas& top, int dx = 0, int dy = 0, float opacity = 1.0f);
    // Multiplies every pixel's alpha by mask(x, y).
    void maskAlpha(const std::function<float(float, float)>& mask);
    // Applies f to every pixel's straight colour.
    void apply(const std::function<Rgba(Rgba, float, float)>& f);
    bool opaque() const;

private:
    int w_, h_;
    std::vector<Rgba> px_;   // premultiplied
};

// Calls draw(dx, dy) for every shift by whole periods (-size, 0, +size in x and y) at
// which a feature centred at (cx, cy) reaching `reach` pixels touches the tile, so
// scattered features wrap around and textures stay seamless.
void forEachWrap(int size, float cx, float cy, float reach, const std::function<void(float dx, float dy)>& draw);

// Shapes.
Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
// Rectangle centred at (cx, cy) with half sizes, corner radius, turned by `angle` radians.
Sdf box(float cx, float cy, float hw, float hh, float radius = 0, float angle = 0);
Sdf segment(float x0, float y0, float x1, float y1, float radius);
Sdf polygon(std::vector<std::pair<float, float>> points);
Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf grow(Sdf a, float by);
Sdf ring(Sdf a, float halfWidth);          // band around the outline
Sdf moved(Sdf a, float dx, float dy);

// Shaders.
Shader solid(Rgba c);
// Lights the rim of `shape` as if raised, light from the upper left: `width` pixels
// of rim, `strength` 0..1.
Shader bevel(Sdf shape, Shader base, float width, float strength);
// Adds grain: multiplies the base by 1 +- amount of the noise.
Shader grainy(Shader base, const PeriodicFbm& noise, float amount);

// Soft shadow of `object` under it: blurred alpha, offset, then the object itself.
void drawWithShadow(Canvas& target, const Canvas& object, float dx, float dy, int blur, float opacity);
// Dark outline of everything opaque in `object` (drawn around it, under it).
void outlineAlpha(Canvas& object, Rgba colour, float width);

// Lambert shading of a height field h(x, y) lit from the upper left.
float heightLight(const std::function<float(float, float)>& h, float x, float y, float scale);

}  // namespace art
