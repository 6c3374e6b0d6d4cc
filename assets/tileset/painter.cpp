// The procedural painter's canvas, colours, seeded generator, periodic noise and anti-
// aliased shapes.

#include "painter.h"

#include <algorithm>
#include <cmath>

namespace art {

// Provides the drawing core: colour helpers and a seeded generator feed tiling noise, and distance
// functions and shaders combine into anti-aliased fills on a Canvas. A paint call asks the shape
// for a signed distance at each pixel centre, turns that into coverage, asks the shader for a
// colour and hands both to blend. Colours are straight wherever functions exchange them and
// premultiplied only inside the canvas buffer, so at, set and blend convert on the way. Shapes and
// shaders are closures that wrap other closures, and each wrapper calls its inner ones again for
// every point.
Rgba hex(std::uint32_t rgb, float alpha)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t)
{
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Rgba scaled(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

float smoothstep(float e0, float e1, float x)
{
    // The edges may be given in descending order, which reverses the ramp: with e0 = 0.52 and e1 =
    // 0.4, x = 0.46 gives t = 0.5, x = 0.4 gives 1 and x = 0.52 gives 0. Equal edges would divide
    // by zero.
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---- random numbers -------------------------------------------------------------

std::uint64_t Rng::next()
{
    // The state only advances by a fixed odd step and the mixing below works on a copy, so equal
    // seeds replay equal sequences. Adding or removing a single draw shifts every later value
    // taken from the same generator.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the quotient can reach 1 - 2^-24 but not
// 1.
float Rng::uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }
float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
// n must be positive, because the remainder by zero is undefined.
int Rng::below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

// ---- noise ------------------------------------------------------------------------

namespace {
// The % operator keeps the sign of i, so n is added before a second remainder: wrap(-1, 4) is (-1
// + 4) % 4 = 3.
int wrap(int i, int n) { return ((i % n) + n) % n; }
// Slope and curvature are zero at t = 0 and t = 1, so neighbouring lattice cells join without
// visible creases.
float quintic(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

PeriodicNoise::PeriodicNoise(std::uint64_t seed, int cellsX, int cellsY, float period)
    : cellsX_(cellsX), cellsY_(cellsY), period_(period), lattice_(static_cast<std::size_t>(cellsX * cellsY))
{
    Rng rng(seed);
    // Lattice values are drawn in storage order, row by row, so the seed together with both cell
    // counts determines the pattern.
    for (auto& v : lattice_) v = rng.uniform();
}

float PeriodicNoise::at(float x, float y) const
{
    // Converts pixels to lattice units. With a period of 64 and 4 cells, x = 70 gives 4.375, which
    // wraps to column 0 with fraction 0.375, exactly what x = 6 gives.
    float fx = x / period_ * cellsX_, fy = y / period_ * cellsY_;
    float ix = std::floor(fx), iy = std::floor(fy);
    float tx = quintic(fx - ix), ty = quintic(fy - iy);
    int x0 = wrap(static_cast<int>(ix), cellsX_), y0 = wrap(static_cast<int>(iy), cellsY_);
    // The right and lower neighbours wrap as well, so the last cell blends back into the first one
    // and the border closes.
    int x1 = (x0 + 1) % cellsX_, y1 = (y0 + 1) % cellsY_;
    auto v = [&](int i, int j) { return lattice_[static_cast<std::size_t>(j * cellsX_ + i)]; };
    return lerp(lerp(v(x0, y0), v(x1, y0), tx), lerp(v(x0, y1), v(x1, y1), tx), ty);
}

PeriodicFbm::PeriodicFbm(std::uint64_t seed, int baseCells, float period, int octaves, float gain)
    : gain_(gain)
{
    // Every octave gets its own seed, so the layers do not repeat one lattice, and all share one
    // period, so their sum still tiles. The lattice doubles each time: baseCells = 4 gives 4, 8,
    // 16.
    for (int o = 0; o < octaves; ++o) octaves_.emplace_back(seed * 7919 + o * 104729, baseCells << o, period);
}

float PeriodicFbm::at(float x, float y) const
{
    float sum = 0, amp = 1, total = 0;
    for (const auto& n : octaves_) {
        sum += n.at(x, y) * amp;
        total += amp;
        amp *= gain_;
    }
    // Dividing by the summed weights keeps the result in 0..1. With gain 0.5 and three octaves the
    // weights are 1, 0.5 and 0.25, total 1.75. At least one octave is needed, otherwise this is
    // 0/0.
    return sum / total;
}

PeriodicVoronoi::PeriodicVoronoi(std::uint64_t seed, int cellsX, int cellsY, float period, float jitter)
    : cellsX_(cellsX), cellsY_(cellsY), period_(period)
{
    Rng rng(seed);
    float cw = period / cellsX, ch = period / cellsY;
    for (int j = 0; j < cellsY; ++j)
        for (int i = 0; i < cellsX; ++i) {
            // A jitter of 0 leaves the point at the centre of its cell and 1 lets it land anywhere
            // inside. Values up to 1 keep each point in its own cell, which the limited neighbour
            // search in at() relies on.
            px_.push_back((i + 0.5f + rng.range(-0.5f, 0.5f) * jitter) * cw);
            py_.push_back((j + 0.5f + rng.range(-0.5f, 0.5f) * jitter) * ch);
        }
}

VoronoiHit PeriodicVoronoi::at(float x, float y) const
{
    float cw = period_ / cellsX_, ch = period_ / cellsY_;
    int ci = static_cast<int>(std::floor(x / cw)), cj = static_cast<int>(std::floor(y / ch));
    VoronoiHit hit;
    hit.f1 = hit.f2 = 1e9f;
    // Looks two cells each way, since a point in a nearby cell can be closer than the one in the
    // cell holding (x, y). With four or fewer cells on an axis the same stored point turns up more
    // than once as shifted copies, so f1 and f2 can both come from one id.
    for (int dj = -2; dj <= 2; ++dj)
        for (int di = -2; di <= 2; ++di) {
            int i = ci + di, j = cj + dj;
            int wi = wrap(i, cellsX_), wj = wrap(j, cellsY_);
            std::size_t k = static_cast<std::size_t>(wj * cellsX_ + wi);
            // The neighbour's point, moved by whole periods to lie next to (x, y).
            float px = px_[k] + static_cast<float>((i - wi) / cellsX_) * period_;
            // i - wi and j - wj are exact multiples of the cell counts. With 4 cells, index -1
            // wraps to 3 and (-1 - 3) / 4 = -1 moves the point back by one period.
            float py = py_[k] + static_cast<float>((j - wj) / cellsY_) * period_;
            float d = std::hypot(x - px, y - py);
            if (d < hit.f1) {
                // The former nearest point becomes the second nearest before it is overwritten;
                // swapping these two assignments would make f2 equal to f1.
                hit.f2 = hit.f1;
                hit.f1 = d;
                hit.id = static_cast<int>(k);
                hit.cx = px;
                hit.cy = py;
            } else if (d < hit.f2) {
                hit.f2 = d;
            }
        }
    return hit;
}

PeriodicTable::PeriodicTable(const std::function<float(float, float)>& f, float period, int samples)
    : period_(period), n_(samples), v_(static_cast<std::size_t>(samples * samples))
{
    // Samples sit at i * period / n_ and leave out the far border, because sample n_ would equal
    // sample 0. f must therefore repeat with the same period, and it is called only during
    // construction, so it may refer to short-lived objects.
    for (int j = 0; j < n_; ++j)
        for (int i = 0; i < n_; ++i) v_[static_cast<std::size_t>(j * n_ + i)] = f(i * period / n_, j * period / n_);
}

float PeriodicTable::at(float x, float y) const
{
    float fx = x / period_ * n_, fy = y / period_ * n_;
    float ix = std::floor(fx), iy = std::floor(fy);
    float tx = fx - ix, ty = fy - iy;
    int x0 = wrap(static_cast<int>(ix), n_), y0 = wrap(static_cast<int>(iy), n_);
    int x1 = (x0 + 1) % n_, y1 = (y0 + 1) % n_;
    auto v = [&](int i, int j) { return v_[static_cast<std::size_t>(j * n_ + i)]; };
    // Plain linear weights suffice here, as the fine sample grid already carries the shape of the
    // function.
    return lerp(lerp(v(x0, y0), v(x1, y0), tx), lerp(v(x0, y1), v(x1, y1), tx), ty);
}

// ---- canvas -----------------------------------------------------------------------

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height)) {}

Rgba Canvas::at(int x, int y) const
{
    // There is no bounds check on reading, unlike set and blend, so callers keep x and y inside
    // the canvas.
    Rgba p = px_[static_cast<std::size_t>(y * w_ + x)];
    // A fully transparent pixel has no recoverable colour, and dividing by its alpha would fail.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::set(int x, int y, Rgba c)
{
    // Writes outside the canvas are dropped silently, which lets callers pass shifted or wrapped
    // coordinates without clipping them first.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a);
    // Replaces the pixel, alpha included, instead of drawing over it.
    px_[static_cast<std::size_t>(y * w_ + x)] = {clamp01(c.r) * a, clamp01(c.g) * a, clamp01(c.b) * a, a};
}

void Canvas::fill(Rgba c)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, c);
}

void Canvas::fill(const Shader& shader)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) set(x, y, shader(x + 0.5f, y + 0.5f));
}

void Canvas::blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float a = clamp01(c.a * coverage);
    if (a <= 0) return;
    Rgba& d = px_[static_cast<std::size_t>(y * w_ + x)];
    float k = 1 - a;
    // Source-over on premultiplied values needs no division. Half-covered white over opaque black
    // gives 0.5 + 0 * 0.5 = 0.5 per channel and alpha 0.5 + 1 * 0.5 = 1.
    d.r = clamp01(c.r) * a + d.r * k;
    d.g = clamp01(c.g) * a + d.g * k;
    d.b = clamp01(c.b) * a + d.b * k;
    d.a = a + d.a * k;
}

void Canvas::paint(const Sdf& shape, const Shader& shader)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Distance becomes coverage across one pixel: -0.5 or less is full, 0 on the outline
            // is half, and 0.5 or more is none. The shader runs only for covered pixels, so it
            // need not handle points far outside.
            float cover = clamp01(0.5f - shape(fx, fy));
            if (cover > 0) blend(x, y, shader(fx, fy), cover);
        }
}

void Canvas::paint(const Sdf& shape, Rgba c) { paint(shape, solid(c)); }

void Canvas::paint(const Sdf& shape, const Shader& shader, float x0, float y0, float x1, float y1)
{
    // The box grows by one pixel on every side so the soft edge is not cut off, then is clipped to
    // the canvas. Ends are exclusive: x0 = 3.4 and x1 = 10.2 visit columns 2 to 11. Parts of the
    // shape beyond the box stay unpainted.
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float cover = clamp01(0.5f - shape(fx, fy));
            if (cover > 0) blend(x, y, shader(fx, fy), cover);
        }
}

void forEachWrap(int size, float cx, float cy, float reach, const std::function<void(float dx, float dy)>& draw)
{
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            float dx = static_cast<float>(i * size), dy = static_cast<float>(j * size);
            float x = cx + dx, y = cy + dy;
            // Skips shifts whose bounding square misses the tile. With size 64, cx = 2 and reach
            // 5, shifts 0 and +64 are drawn (the copy at 66 reaches back to 61) while -64 ends at
            // -57 and is skipped. Random values must be drawn before this call, or the copies
            // would differ.
            if (x + reach < 0 || y + reach < 0 || x - reach > size || y - reach > size) continue;
            draw(dx, dy);
        }
}

void Canvas::composite(const Canvas& top, int dx, int dy, float opacity)
{
    for (int y = 0; y < top.h_; ++y)
        for (int x = 0; x < top.w_; ++x) blend(x + dx, y + dy, top.at(x, y), opacity);
}

void Canvas::maskAlpha(const std::function<float(float, float)>& mask)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float m = clamp01(mask(x + 0.5f, y + 0.5f));
            Rgba& p = px_[static_cast<std::size_t>(y * w_ + x)];
            // All four premultiplied components shrink together, so the straight colour returned
            // by at() is unchanged and only the alpha drops.
            p = {p.r * m, p.g * m, p.b * m, p.a * m};
        }
}

void Canvas::apply(const std::function<Rgba(Rgba, float, float)>& f)
{
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            Rgba c = at(x, y);
            // Transparent pixels stay as they are and f is not called for them. For the others the
            // alpha that f returns is stored too, so f can change it.
            if (c.a <= 0) continue;
            set(x, y, f(c, x + 0.5f, y + 0.5f));
        }
}

bool Canvas::opaque() const
{
    // The limit is the smallest alpha that rounds to 255 when written as 8 bits. An empty canvas
    // counts as opaque.
    return std::all_of(px_.begin(), px_.end(), [](const Rgba& p) { return p.a >= 254.5f / 255.0f; });
}

// ---- shapes -----------------------------------------------------------------------

Sdf circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry)
{
    // Scaled-circle distance, corrected by the gradient length: close enough for
    // anti-aliasing at the sizes drawn here.
    return [=](float x, float y) {
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        // k0 is 1 on the outline, below 1 inside. For rx = 4, ry = 2 and a point 6 to the right,
        // k0 = 1.5 and k1 = 0.375, giving 1.5 * 0.5 / 0.375 = 2 pixels outside.
        float k0 = std::hypot(dx, dy);
        float k1 = std::hypot(dx / rx, dy / ry);
        // At the centre the gradient length vanishes, so the distance to the nearest side is
        // returned directly.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    };
}

Sdf box(float cx, float cy, float hw, float hh, float radius, float angle)
{
    float c = std::cos(angle), s = std::sin(angle);
    return [=](float x, float y) {
        // Turns the point into the box's own axes, so the rest can treat the box as upright.
        float lx = (x - cx) * c + (y - cy) * s;
        float ly = -(x - cx) * s + (y - cy) * c;
        // Measures against the rectangle shrunk by the corner radius, which is taken off again at
        // the end to round the corners. With hw = 10, radius = 2 and a point 13 to the right on
        // the axis, qx = 5 and the result is 5 - 2 = 3.
        float qx = std::fabs(lx) - (hw - radius), qy = std::fabs(ly) - (hh - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        return outside + inside - radius;
    };
}

Sdf segment(float x0, float y0, float x1, float y1, float radius)
{
    return [=](float x, float y) {
        float vx = x1 - x0, vy = y1 - y0, wx = x - x0, wy = y - y0;
        float len2 = vx * vx + vy * vy;
        // Clamping the projection to the end points gives round caps. A zero-length segment uses t
        // = 0 and becomes a circle.
        float t = len2 > 0 ? clamp01((wx * vx + wy * vy) / len2) : 0;
        return std::hypot(wx - vx * t, wy - vy * t) - radius;
    };
}

Sdf polygon(std::vector<std::pair<float, float>> pts)
{
    return [pts = std::move(pts)](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        std::size_t n = pts.size();
        // j trails i by one and starts at the last vertex, so the outline closes by itself.
        // Without points the loop does not run and everything counts as far outside.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
            float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? clamp01((wx * ex + wy * ey) / len2) : 0;
            d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
            // Each edge crossed by a ray to the right flips the state. The uneven comparison
            // counts a vertex shared by two edges consistently and excludes horizontal edges, so
            // yj - yi is never zero in the division.
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf unite(Sdf a, Sdf b)
{
    // The nearer surface wins for a union; intersect takes the larger distance, and subtract
    // intersects with the negated, inside-out b.
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf intersect(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf subtract(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf grow(Sdf a, float by)
{
    return [=](float x, float y) { return a(x, y) - by; };
}

Sdf ring(Sdf a, float halfWidth)
{
    // Points within halfWidth on either side of the outline become negative, so the band is twice
    // halfWidth wide.
    return [=](float x, float y) { return std::fabs(a(x, y)) - halfWidth; };
}

Sdf moved(Sdf a, float dx, float dy)
{
    return [=](float x, float y) { return a(x - dx, y - dy); };
}

// ---- shaders ----------------------------------------------------------------------

Shader solid(Rgba c)
{
    return [=](float, float) { return c; };
}

Shader bevel(Sdf shape, Shader base, float width, float strength)
{
    return [=](float x, float y) {
        Rgba c = base(x, y);
        float d = shape(x, y);
        // Deeper than the rim nothing changes, which also saves the four extra shape calls below.
        if (d < -width) return c;
        float gx = shape(x + 0.5f, y) - shape(x - 0.5f, y);
        float gy = shape(x, y + 0.5f) - shape(x, y - 0.5f);
        float len = std::hypot(gx, gy);
        if (len < 1e-5f) return c;
        // Outward normal; light comes from the upper left, so rims facing it brighten.
        float facing = -(gx + gy) / (len * 1.41421356f);
        // Full effect at the outline, fading to none at depth width. A rim facing the light with
        // strength 0.35 is scaled by 1.35, the opposite rim by 0.65.
        float rim = 1 - clamp01((-d) / width);
        float k = 1 + facing * rim * strength;
        return scaled(c, k);
    };
}

Shader grainy(Shader base, const PeriodicFbm& noise, float amount)
{
    // The noise is held by reference and must outlive the returned shader, while the base is
    // copied. Noise of 0.5 leaves the colour unchanged; amount 0.12 spans factors 0.88 to 1.12.
    return [=, &noise](float x, float y) { return scaled(base(x, y), 1 + (noise.at(x, y) - 0.5f) * 2 * amount); };
}

// ---- effects ----------------------------------------------------------------------

void drawWithShadow(Canvas& target, const Canvas& object, float dx, float dy, int blur, float opacity)
{
    int w = object.width(), h = object.height();
    std::vector<float> a(static_cast<std::size_t>(w * h)), tmp(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a[static_cast<std::size_t>(y * w + x)] = object.at(x, y).a;
    // Two passes of a separable box blur give a soft, roughly Gaussian edge.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                // Positions past the border reuse the edge pixel, so the divisor stays 2 * blur +
                // 1 everywhere. A blur of 0 copies the alpha unchanged.
                for (int k = -blur; k <= blur; ++k) s += a[static_cast<std::size_t>(y * w + std::clamp(x + k, 0, w - 1))];
                tmp[static_cast<std::size_t>(y * w + x)] = s / (2 * blur + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float s = 0;
                for (int k = -blur; k <= blur; ++k) s += tmp[static_cast<std::size_t>(std::clamp(y + k, 0, h - 1) * w + x)];
                a[static_cast<std::size_t>(y * w + x)] = s / (2 * blur + 1);
            }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Looks back by the offset to find the source of the shadow, rounded to whole pixels.
            // The shadow stays within the object's width and height.
            int sx = static_cast<int>(std::lround(x - dx)), sy = static_cast<int>(std::lround(y - dy));
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            target.blend(x, y, {0.05f, 0.04f, 0.03f, 1}, a[static_cast<std::size_t>(sy * w + sx)] * opacity);
        }
    target.composite(object);
}

void outlineAlpha(Canvas& object, Rgba colour, float width)
{
    int w = object.width(), h = object.height();
    Canvas ring(w, h);
    int r = static_cast<int>(std::ceil(width));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                    float dist = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    // Falls from 1 to 0 across one pixel around the given width: for width 2, a
                    // neighbour at distance 1.5 counts fully, at 2 half and at 2.5 not at all.
                    float reach = clamp01(width + 0.5f - dist);
                    // Takes the strongest neighbour, not a sum, so the outline does not thicken
                    // where several opaque pixels are close.
                    best = std::max(best, object.at(sx, sy).a * reach);
                }
            ring.set(x, y, withAlpha(colour, best * colour.a));
        }
    // The outline colour also lies beneath the object itself, so it shows through half-transparent
    // edge pixels instead of leaving a gap.
    ring.composite(object);
    object = ring;
}

float heightLight(const std::function<float(float, float)>& h, float x, float y, float scale)
{
    float hx = (h(x + 0.5f, y) - h(x - 0.5f, y)) * scale;
    float hy = (h(x, y + 0.5f) - h(x, y - 0.5f)) * scale;
    // Normal (-hx, -hy, 1) against light (-1, -1, 1.2), both normalised.
    float nl = (hx + hy + 1.2f) / (std::sqrt(hx * hx + hy * hy + 1) * std::sqrt(1 + 1 + 1.44f));
    return nl;
}

}  // namespace art
