// Rotating tile images with bilinear sampling and cutting out rectangles.

#include "image_xform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tilelib {
namespace {

struct CosSin {
    long double c;
    long double s;
};

// A whole number of quarter turns gets exact cos and sin: the residue that cos 90 or
// sin 180 leave in floating point would otherwise round a canvas side up by one pixel
// (for 180 and 270 degrees even extended precision does not hide it).
bool quarterTurn(long double degrees, CosSin& out)
{
    long double turns = std::fmod(degrees, 360.0L);
    if (std::fmod(turns, 90.0L) != 0) return false;
    switch (static_cast<int>(turns < 0 ? turns + 360 : turns)) {
    case 0: out = {1, 0}; break;
    case 90: out = {0, 1}; break;
    case 180: out = {-1, 0}; break;
    default: out = {0, -1}; break;
    }
    return true;
}

// Round to nearest, ties to the even integer. Adding and removing 1.5 * 2^52 leaves no
// fraction bits, so the hardware's default rounding (to nearest, ties to even) does the
// work; this is exact for |v| < 2^51 and far cheaper than a call to nearbyint.
// Every value rounded here is far below that: sample positions are bounded by the canvas
// size and blended bytes by a few hundred.
inline double roundEven(double v)
{
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return (v + kShift) - kShift;  // not folded: without fast-math this is no identity
}

bool isRotatable(ColorType t) { return t == ColorType::Rgb || t == ColorType::RgbAlpha; }

// Bilinear blend of one byte, with the (possibly negative) fractions of the sample.
std::uint8_t blendSample(int p00, int p01, int p10, int p11, double fx, double fy)
{
    double top = (p01 - p00) * fx + p00;
    double bottom = (p11 - p10) * fx + p10;
    return ClampByte(static_cast<int>(roundEven((bottom - top) * fy + top)));
}

}  // namespace

int Clamp(int value, int low, int high)
{
    if (value > high) return high;
    if (value < low) return low;
    return value;
}

std::uint8_t ClampByte(int value)
{
    if (value > 255) return 255;
    if (value < 0) return 0;
    return static_cast<std::uint8_t>(value);
}

double MinReal(double a, double b) { return a < b ? a : b; }
double MaxReal(double a, double b) { return a > b ? a : b; }

int CeilReal(long double x)
{
    long double whole = std::trunc(x);
    return static_cast<int>(whole) + (x - whole > 0 ? 1 : 0);
}

Size RotatedBounds(int width, int height, long double angle)
{
    if (!std::isfinite(angle)) throw ImageError("rotation angle is not a finite number");
    CosSin cs;
    if (!quarterTurn(angle, cs)) {
        const long double theta = angle * 2 * std::numbers::pi_v<long double> / 360;
        cs = {std::cos(theta), std::sin(theta)};
    }
    long double c = std::fabs(cs.c);
    long double s = std::fabs(cs.s);
    const long double w = width;
    const long double h = height;
    // Each term is stored as a double; the sums below run in extended precision.
    const double x1 = static_cast<double>(w * c), x2 = static_cast<double>(w * c - h * s),
                 x3 = static_cast<double>(-h * s);
    const double y1 = static_cast<double>(w * s), y2 = static_cast<double>(w * s + h * c),
                 y3 = static_cast<double>(h * c);
    long double minX = MinReal(MinReal(x1, x2), MinReal(x3, 0.0));
    long double maxX = MaxReal(MaxReal(x1, x2), x3);
    long double minY = MinReal(MinReal(y1, y2), MinReal(y3, 0.0));
    long double maxY = MaxReal(MaxReal(y1, y2), y3);
    return {CeilReal(maxX - minX), CeilReal(maxY - minY)};
}

Size RotatedBounds(const PngImage& image, long double angle)
{
    return RotatedBounds(image.width(), image.height(), angle);
}

void RotateImage(PngImage& image, long double angle)
{
    if (!isRotatable(image.colorType())) throw ImageError(kRotateFormatMessage);
    const int w = image.width();
    const int h = image.height();
    const Size size = RotatedBounds(image, angle);
    // An RGB image whose file marked a transparent colour keeps that transparency too.
    const bool hasAlpha = image.hasAlpha();
    PngImage out = PngImage::blank(image.colorType(), size.width, size.height, hasAlpha);
    if (w == 0 || h == 0) {
        image = std::move(out);
        return;
    }

    const int cx = size.width / 2, cy = size.height / 2;
    const int dx = (size.width - w) / 2, dy = (size.height - h) / 2;
    CosSin cs;
    if (!quarterTurn(-angle, cs)) {
        const long double phi = -angle * std::numbers::pi_v<long double> / 180;
        cs = {std::cos(phi), std::sin(phi)};
    }
    const double C = static_cast<double>(cs.c), S = static_cast<double>(cs.s);
    const std::uint8_t* srcColor = image.colorData().data();
    const std::uint8_t* srcAlpha = hasAlpha ? image.alphaData().data() : nullptr;
    const std::size_t stride = std::size_t(w) * 3;
    // u * C and u * S depend on the column only; the same products, computed once.
    std::vector<double> uC(static_cast<std::size_t>(size.width)), uS(static_cast<std::size_t>(size.width));
    for (int x = 0; x < size.width; ++x) {
        const double u = 2.0 * (x - cx) + 1;
        uC[x] = u * C;
        uS[x] = u * S;
    }

    for (int y = 0; y < size.height; ++y) {
        std::uint8_t* dstColor = out.colorRow(y).data();
        std::uint8_t* dstAlpha = hasAlpha ? out.alphaRow(y).data() : nullptr;
        const double v = 2.0 * (y - cy) + 1;
        const double vS = v * S, vC = v * C;
        for (int x = 0; x < size.width; ++x) {
            const double sx = (uC[x] - vS - 1) / 2 + cx - dx;
            const double sy = (uS[x] + vC - 1) / 2 + cy - dy;
            const double rx = roundEven(sx), ry = roundEven(sy);
            if (rx < 0 || rx >= w || ry < 0 || ry >= h) continue;
            const int px = static_cast<int>(rx), py = static_cast<int>(ry);
            const double fx = sx - px, fy = sy - py;
            const int x1 = Clamp(px + 1, 0, w - 1), y1 = Clamp(py + 1, 0, h - 1);
            const std::uint8_t* r0 = srcColor + std::size_t(py) * stride;
            const std::uint8_t* r1 = srcColor + std::size_t(y1) * stride;
            for (int k = 0; k < 3; ++k) {
                dstColor[3 * x + k] =
                    blendSample(r0[3 * px + k], r0[3 * x1 + k], r1[3 * px + k], r1[3 * x1 + k], fx, fy);
            }
            if (hasAlpha) {
                const std::uint8_t* a0 = srcAlpha + std::size_t(py) * w;
                const std::uint8_t* a1 = srcAlpha + std::size_t(y1) * w;
                dstAlpha[x] = blendSample(a0[px], a0[x1], a1[px], a1[x1], fx, fy);
            }
        }
    }
    image = std::move(out);
}

std::optional<PngImage> CropImage(const PngImage& source, const Rect& rect)
{
    if (!(rect.left < rect.right && rect.top < rect.bottom && rect.left >= 0 && rect.top >= 0 &&
          rect.right <= source.width() && rect.bottom <= source.height()))
        return std::nullopt;
    if (!isRotatable(source.colorType())) return std::nullopt;
    const int w = rect.width();
    PngImage out = PngImage::blank(source.colorType(), w, rect.height(), source.hasAlpha());
    for (int i = 0; i < rect.height(); ++i) {
        auto src = source.colorRow(rect.top + i).subspan(std::size_t(rect.left) * 3, std::size_t(w) * 3);
        std::ranges::copy(src, out.colorRow(i).begin());
        if (source.hasAlpha()) std::ranges::copy(source.alphaRow(rect.top + i).subspan(rect.left, w), out.alphaRow(i).begin());
    }
    return out;
}

}  // namespace tilelib
