// Rotation and cropping of tile images, against exact expectations and the plain formula.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "png_fixtures.h"
#include "tilelib/image_xform.h"

using namespace tilelib;

namespace {

// Tile images are turned and cropped, then compared pixel by pixel with positions worked out by
// hand, or with a slow rotation written in this file. RotateImage changes its argument, so the
// tests keep a copy of the source to compare with. Quarter turns must move pixels exactly; other
// angles blend neighbours and grow the canvas, and are checked against referenceRotate. Pixel and
// at() give images with and without alpha one common form for these comparisons.
struct Pixel {
    std::uint8_t b, g, r, a;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

Pixel at(const PngImage& img, int x, int y)
{
    // Colour rows hold three bytes a pixel in the order blue, green, red, and alpha lies in a row
    // of its own, so x is multiplied by 3 for one and not for the other. An image without alpha
    // reads as opaque.
    auto c = img.colorRow(y);
    std::uint8_t a = img.hasAlpha() ? img.alphaRow(y)[x] : 255;
    return {c[3 * x], c[3 * x + 1], c[3 * x + 2], a};
}

}  // namespace

TEST(NumericHelpers, BehaveAsDefined)
{
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp(2, 0, 3), 2);
    // Values are held at the ends of the range and do not wrap; a plain cast of 300 to a byte
    // would give 44.
    EXPECT_EQ(ClampByte(300), 255);
    EXPECT_EQ(ClampByte(-4), 0);
    EXPECT_EQ(ClampByte(77), 77);
    EXPECT_EQ(MinReal(1.5, -2.0), -2.0);
    EXPECT_EQ(MaxReal(1.5, -2.0), 1.5);
    EXPECT_EQ(CeilReal(45.0L), 45);
    EXPECT_EQ(CeilReal(45.25L), 46);
    EXPECT_EQ(CeilReal(0.0L), 0);
    // Rounding goes upwards, not away from zero.
    EXPECT_EQ(CeilReal(-1.5L), -1);
}

TEST(RotatedBounds, QuarterTurnsAreExactForEverySize)
{
    for (int w = 1; w <= 300; ++w) {
        for (int h : {1, 2, 31, 32, 33, 64, 257}) {
            for (long double angle : {0.0L, 90.0L, 180.0L, 270.0L, -90.0L, -180.0L, 360.0L, 450.0L, -720.0L}) {
                // An odd number of quarter turns swaps the sides: 450 / 90 = 5 swaps, -720 / 90 =
                // -8 does not. The remainder of a negative odd number is -1, hence the test
                // against zero and not against 1.
                bool swapped = static_cast<long long>(angle / 90) % 2 != 0;
                Size expected = swapped ? Size{h, w} : Size{w, h};
                ASSERT_EQ(RotatedBounds(w, h, angle), expected) << w << "x" << h << " by " << static_cast<double>(angle);
            }
        }
    }
    // Sizes are rounded up, so a tiny excess from an inexact cosine, multiplied by a large side,
    // would already add a pixel.
    EXPECT_EQ(RotatedBounds(16384, 16383, 270), (Size{16383, 16384}));
}

TEST(RotatedBounds, OtherAngles)
{
    // 32 * (cos 45 + sin 45) = 45.25, rounded up to 46.
    EXPECT_EQ(RotatedBounds(32, 32, 45), (Size{46, 46}));
    EXPECT_EQ(RotatedBounds(32, 32, -45), (Size{46, 46}));
    EXPECT_EQ(RotatedBounds(64, 32, 30), (Size{72, 60}));  // 55.43+16 = 71.43; 32+27.71 = 59.71
    // 31.98 + 1.12 = 33.10, so even a slight turn adds two pixels.
    EXPECT_EQ(RotatedBounds(32, 32, 2), (Size{34, 34}));
}

TEST(RotateImage, ZeroDegreesIsIdentity)
{
    for (bool alpha : {false, true}) {
        PngImage img = fixtures::patterned(13, 7, alpha);
        PngImage turned = img;
        RotateImage(turned, 0);
        EXPECT_EQ(turned, img);
    }
}

TEST(RotateImage, QuarterTurnsMovePixelsExactly)
{
    PngImage src = fixtures::patterned(32, 32, true);
    struct Case {
        long double angle;
        // Where source pixel (x, y) lands in a 32 x 32 image.
        std::pair<int, int> (*to)(int x, int y);
    };
    // The formulas count clockwise turns as positive. At 90 degrees pixel (5, 2) lands at (31 - 2,
    // 5) = (29, 5). An angle and its equal the other way round, such as 90 and -270, must give the
    // same picture.
    const Case cases[] = {
        {90, [](int x, int y) { return std::pair{31 - y, x}; }},
        {-270, [](int x, int y) { return std::pair{31 - y, x}; }},
        {180, [](int x, int y) { return std::pair{31 - x, 31 - y}; }},
        {270, [](int x, int y) { return std::pair{y, 31 - x}; }},
        {-90, [](int x, int y) { return std::pair{y, 31 - x}; }},
        {360, [](int x, int y) { return std::pair{x, y}; }},
    };
    for (const auto& c : cases) {
        PngImage img = src;
        RotateImage(img, c.angle);
        ASSERT_EQ(img.width(), 32);
        ASSERT_EQ(img.height(), 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                auto [dx, dy] = c.to(x, y);
                ASSERT_EQ(at(img, dx, dy), at(src, x, y)) << "angle " << static_cast<double>(c.angle);
            }
    }
    // +90 moves the top-left pixel to the top-right corner.
    PngImage right = src;
    RotateImage(right, 90);
    EXPECT_EQ(at(right, 31, 0), at(src, 0, 0));
    // Four right turns give back the original.
    PngImage four = src;
    for (int i = 0; i < 4; ++i) RotateImage(four, 90);
    EXPECT_EQ(four, src);
}

TEST(RotateImage, NonSquareQuarterTurn)
{
    PngImage src = fixtures::patterned(64, 32, false);
    PngImage img = src;
    RotateImage(img, 90);
    ASSERT_EQ(img.width(), 32);
    ASSERT_EQ(img.height(), 64);
    // The new column counts back from the source's last row, 31, and the new row is the old
    // column, so source pixel (63, 0) ends at (31, 63).
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(at(img, 31 - y, x), at(src, x, y));
    // Turning back must restore the size as well as the pixels, as the comparison covers the whole
    // image.
    RotateImage(img, -90);
    EXPECT_EQ(img, src);
}

TEST(RotateImage, FortyFiveDegreesGrowsTheCanvasWithEmptyCorners)
{
    for (bool alpha : {false, true}) {
        PngImage img = PngImage::blank(alpha ? ColorType::RgbAlpha : ColorType::Rgb, 32, 32);
        for (int y = 0; y < 32; ++y) {
            std::ranges::fill(img.colorRow(y), 200);
            if (alpha) std::ranges::fill(img.alphaRow(y), 255);
        }
        RotateImage(img, 45);
        ASSERT_EQ(img.width(), 46);
        ASSERT_EQ(img.height(), 46);
        EXPECT_EQ(img.colorType(), alpha ? ColorType::RgbAlpha : ColorType::Rgb);
        // Without alpha the uncovered area is plain black, and at() reports 255 for it.
        const Pixel empty{0, 0, 0, static_cast<std::uint8_t>(alpha ? 0 : 255)};
        // The turned square reaches about 22.6 pixels from the centre, measured as horizontal plus
        // vertical distance. The centre of pixel (5, 5) is 17.5 + 17.5 = 35 away, so it lies
        // outside although it is not at the very corner.
        for (auto [x, y] : {std::pair{0, 0}, {45, 0}, {0, 45}, {45, 45}, {5, 5}, {40, 40}}) EXPECT_EQ(at(img, x, y), empty);
        const Pixel full{200, 200, 200, 255};
        EXPECT_EQ(at(img, 23, 23), full);
        EXPECT_EQ(at(img, 23, 2), full);  // the turned square's top corner
    }
}

TEST(RotateImage, RefusesOtherColourTypesAndLeavesThemAlone)
{
    // The PNG colour types used are 0 for grey, 4 for grey with alpha and 3 for a palette, here
    // with two entries.
    const fixtures::Bytes pngs[] = {
        fixtures::encodeRaw(2, 2, 0, 8, {1, 2, 3, 4}),
        fixtures::encodeRaw(2, 2, 4, 8, {1, 2, 3, 4, 5, 6, 7, 8}),
        fixtures::encodeRaw(2, 2, 3, 8, {0, 1, 1, 0}, {1, 2, 3, 4, 5, 6}),
    };
    for (const auto& png : pngs) {
        PngImage img = PngImage::decode(png);
        PngImage before = img;
        try {
            RotateImage(img, 90);
            // Reached only when the call returns without throwing.
            FAIL() << "no error";
        } catch (const ImageError& e) {
            EXPECT_STREQ(e.what(), "Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
        }
        EXPECT_EQ(img, before);
        EXPECT_EQ(img.encode(), png) << "untouched, down to the stored bytes";
    }
}

TEST(CropImage, AcceptsOnlyRectanglesInsideTheImage)
{
    PngImage src = fixtures::patterned(8, 6, true);
    auto whole = CropImage(src, {0, 0, 8, 6});
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, src);

    // Right and bottom are exclusive: 8 - 3 = 5 columns and 6 - 2 = 4 rows.
    auto part = CropImage(src, {3, 2, 8, 6});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->width(), 5);
    EXPECT_EQ(part->height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) ASSERT_EQ(at(*part, x, y), at(src, x + 3, y + 2));

    // In order: one past the right edge, one past the bottom, negative left, negative top, no
    // width, no height, and left beyond right.
    const Rect refused[] = {{0, 0, 9, 6}, {0, 0, 8, 7}, {-1, 0, 4, 4}, {0, -1, 4, 4}, {2, 0, 2, 6}, {0, 3, 8, 3},
                            {5, 0, 4, 6}};
    for (const Rect& r : refused) EXPECT_FALSE(CropImage(src, r)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;

    PngImage rgb = fixtures::patterned(4, 4, false);
    auto rgbPart = CropImage(rgb, {1, 1, 3, 3});
    ASSERT_TRUE(rgbPart);
    EXPECT_FALSE(rgbPart->hasAlpha());
    EXPECT_EQ(rgbPart->colorType(), ColorType::Rgb);

    // A grey image gives an empty result here, where RotateImage throws.
    EXPECT_FALSE(CropImage(PngImage::decode(fixtures::encodeRaw(2, 2, 0, 8, {1, 2, 3, 4})), {0, 0, 1, 1}));
}

namespace {

// The rotation written out plainly, pixel by pixel, as the reference for the optimised code.
PngImage referenceRotate(const PngImage& src, double angle)
{
    const int w = src.width(), h = src.height();
    const Size size = RotatedBounds(src, angle);
    PngImage out = PngImage::blank(src.colorType(), size.width, size.height);
    // The first pair is the centre of the new canvas, the second the margin that the larger canvas
    // adds on the left and top. Integer division drops the half when a difference is odd.
    const int cx = size.width / 2, cy = size.height / 2, dx = (size.width - w) / 2, dy = (size.height - h) / 2;
    // The angle is an extended-precision value; cos and sin are held as doubles.
    const long double phi = -static_cast<long double>(angle) * std::numbers::pi_v<long double> / 180;
    const double C = static_cast<double>(std::cos(phi)), S = static_cast<double>(std::sin(phi));
    auto byteAt = [&](int x, int y, int k) {
        return k < 3 ? src.colorRow(y)[3 * x + k] : src.alphaRow(y)[x];
    };
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            // Twice the distance from the canvas centre to the pixel's middle, which keeps the
            // half pixel a whole odd number.
            const double u = 2.0 * (x - cx) + 1, v = 2.0 * (y - cy) + 1;
            // Turns the target position back into the source, so each target pixel is filled at
            // most once and no holes appear. At angle 0 it reduces to x - dx. Regrouping the terms
            // could change the last bit and tip a value that lies on a rounding boundary.
            const double sx = (u * C - v * S - 1) / 2 + cx - dx;
            const double sy = (u * S + v * C - 1) / 2 + cy - dy;
            const int px = static_cast<int>(std::nearbyint(sx)), py = static_cast<int>(std::nearbyint(sy));
            // Leaves the pixel as blank() made it, which gives the empty corners.
            if (px < 0 || px >= w || py < 0 || py >= h) continue;
            // The nearest pixel was taken, not the one below, so both fractions run from -0.5 to
            // 0.5.
            const double fx = sx - px, fy = sy - py;
            // On the last column or row the neighbour becomes the pixel itself.
            const int x1 = Clamp(px + 1, 0, w - 1), y1 = Clamp(py + 1, 0, h - 1);
            for (int k = 0; k < (src.hasAlpha() ? 4 : 3); ++k) {
                const double top = (byteAt(x1, py, k) - byteAt(px, py, k)) * fx + byteAt(px, py, k);
                const double bottom = (byteAt(x1, y1, k) - byteAt(px, y1, k)) * fx + byteAt(px, y1, k);
                // Negative fractions carry the blend past its two inputs: from 0 towards 255 with
                // fx = -0.5 gives -127.5, which has to be held at 0.
                const auto value = ClampByte(static_cast<int>(std::nearbyint((bottom - top) * fy + top)));
                if (k < 3)
                    out.colorRow(y)[3 * x + k] = value;
                else
                    out.alphaRow(y)[x] = value;
            }
        }
    return out;
}

}  // namespace

TEST(RotateImage, MatchesThePlainFormulaAtEveryStoredRotation)
{
    // Stored rotations are bytes of half degrees: 0, 2, ..., 510 degrees. Quarter turns
    // are left out: there the plain cos and sin carry the floating-point residue.
    const PngImage src = fixtures::patterned(13, 9, true, 5);
    for (int r = 1; r < 256; ++r) {
        // Skips r = 45, 90, 135, 180 and 225, leaving 250 angles to compare.
        if ((2 * r) % 90 == 0) continue;
        PngImage img = src;
        RotateImage(img, 2.0L * r);
        // Equality is exact, with no tolerance, so a change in rounding or in the order of the
        // arithmetic shows up here.
        ASSERT_EQ(img, referenceRotate(src, 2.0 * r)) << "angle " << 2 * r;
    }
}
