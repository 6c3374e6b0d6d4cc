// Clipping, scaling and blending on the RGB drawing surface.

#include <gtest/gtest.h>

#include "png_fixtures.h"
#include "tilelib/pixel_rules.h"
#include "tilelib/rgb_surface.h"

using namespace tilelib;

namespace {

// A 2 x 2 RGBA image: red, green / blue, white, with the given alphas.
PngImage quad(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3)
{
    // A blank image starts fully transparent and setPixel takes no alpha, so the four alphas are
    // stored separately, row by row.
    PngImage img = PngImage::blank(ColorType::RgbAlpha, 2, 2);
    img.setPixel(0, 0, 255, 0, 0);
    img.setPixel(1, 0, 0, 255, 0);
    img.setPixel(0, 1, 0, 0, 255);
    img.setPixel(1, 1, 255, 255, 255);
    img.alphaRow(0)[0] = a0;
    img.alphaRow(0)[1] = a1;
    img.alphaRow(1)[0] = a2;
    img.alphaRow(1)[1] = a3;
    return img;
}

}  // namespace

TEST(RgbSurface, FillRectIsClipped)
{
    RgbSurface s(4, 3, kWhite);
    // The rectangle holds left, top, right and bottom, the last two exclusive. Clipped to 4 x 3 it
    // leaves columns 0 and 1 in rows 1 and 2, which the condition below spells out.
    s.fillRect({-2, 1, 2, 10}, Rgb{1, 2, 3});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.pixel(x, y), ((y >= 1 && x < 2) ? Rgb{1, 2, 3} : kWhite)) << x << "," << y;
    EXPECT_EQ(s.row(1)[0], 3) << "rows hold blue, green, red";
}

TEST(RgbSurface, NearestPixelScaling)
{
    PngImage img = quad(255, 255, 255, 255);
    RgbSurface s(8, 8, kBlack);
    // The target covers 2 to 5 on both axes, so each source pixel fills a 2 x 2 block. Pixels (1,
    // 1) and (6, 6) lie just outside and stay black.
    s.drawImage(img, {2, 2, 6, 6});  // doubled
    EXPECT_EQ(s.pixel(2, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(s.pixel(3, 3), (Rgb{255, 0, 0}));
    EXPECT_EQ(s.pixel(4, 2), (Rgb{0, 255, 0}));
    EXPECT_EQ(s.pixel(2, 5), (Rgb{0, 0, 255}));
    EXPECT_EQ(s.pixel(5, 5), kWhite);
    EXPECT_EQ(s.pixel(1, 1), kBlack);
    EXPECT_EQ(s.pixel(6, 6), kBlack);

    // Shrinking takes the pixel under each destination pixel's centre.
    PngImage stripes = PngImage::blank(ColorType::Rgb, 4, 1);
    for (int x = 0; x < 4; ++x) stripes.setPixel(x, 0, static_cast<std::uint8_t>(x * 10), 0, 0);
    RgbSurface small(2, 1);
    // Each destination pixel covers two source pixels. The centres fall at 0.5 * 2 = 1 and 1.5 * 2
    // = 3, which picks the stripes with red 10 and 30.
    small.drawImage(stripes, {0, 0, 2, 1});
    EXPECT_EQ(small.pixel(0, 0).r, 10);
    EXPECT_EQ(small.pixel(1, 0).r, 30);

    // Three source pixels over seven destination pixels: 2, 3, 2.
    RgbSurface odd(7, 1);
    PngImage three = PngImage::blank(ColorType::Rgb, 3, 1);
    for (int x = 0; x < 3; ++x) three.setPixel(x, 0, static_cast<std::uint8_t>(x + 1), 0, 0);
    // Centres lie at (x + 0.5) * 3 / 7: 0.21 and 0.64 fall in source pixel 0, then 1.07, 1.5 and
    // 1.93 in pixel 1, and 2.36 and 2.79 in pixel 2.
    odd.drawImage(three, {0, 0, 7, 1});
    std::vector<int> reds;
    for (int x = 0; x < 7; ++x) reds.push_back(odd.pixel(x, 0).r);
    EXPECT_EQ(reds, (std::vector<int>{1, 1, 2, 2, 2, 3, 3}));
}

TEST(RgbSurface, DrawingIsClippedButKeepsTheScale)
{
    PngImage img = quad(255, 255, 255, 255);
    RgbSurface s(3, 3, kBlack);
    // The scale follows from the full 4 x 4 target, not from its visible part. Surface pixel (0,
    // 0) is target offset 2, which is source pixel 1 on both axes.
    s.drawImage(img, {-2, -2, 2, 2});  // only the white quarter is on the surface
    EXPECT_EQ(s.pixel(0, 0), kWhite);
    EXPECT_EQ(s.pixel(1, 1), kWhite);
    EXPECT_EQ(s.pixel(2, 2), kBlack);
    // A target wholly outside the surface and one of zero width must both return quietly; the
    // second has no width to divide by.
    s.drawImage(img, {10, 10, 20, 20});
    s.drawImage(img, {0, 0, 0, 5});
}

TEST(PixelRules, BlendIsTheRoundedFormulaForEveryInput)
{
    // The renderer's cached path relies on this in 16-bit arithmetic; no input may overflow.
    for (int a = 0; a <= 255; ++a)
        for (int s = 0; s <= 255; ++s)
            for (int d = 0; d <= 255; ++d) {
                // With a = 25, s = 255, d = 100 the sum is 29375; doubled and divided by 255 it
                // floors to 230, and (230 + 1) / 2 gives 115. A half cannot occur because 255 is
                // odd. The undoubled sum peaks at 65025, which fits in unsigned 16 bits.
                const int ideal = (a * s + (255 - a) * d) * 2 / 255;  // twice the exact value, floored
                const int rounded = (ideal + 1) / 2;                  // no exact halves occur
                // ASSERT ends the test at the first mismatch; EXPECT could print a message for
                // millions of the 16,777,216 combinations.
                ASSERT_EQ(blend(s, d, a), rounded) << a << " " << s << " " << d;
            }
}

TEST(RgbSurface, AlphaBlending)
{
    // One blend over a plain background, with the colour expected after rounding.
    struct Case {
        std::uint8_t alpha;
        Rgb below;
        Rgb expected;  // the image pixel is pure red
    };
    // In the last case green is (255 - 25) * 200 / 255 = 180.39, so 180. Alpha 0 must leave the
    // background exact and 255 must replace it.
    const Case cases[] = {
        {0, {10, 20, 30}, {10, 20, 30}},   {255, {10, 20, 30}, {255, 0, 0}}, {128, {0, 0, 0}, {128, 0, 0}},
        {128, {255, 0, 0}, {255, 0, 0}},   {25, {100, 200, 0}, {115, 180, 0}},
    };
    for (const auto& c : cases) {
        RgbSurface s(1, 1, c.below);
        // The surface is a single pixel and the image is drawn at its own size, so just its top
        // left pixel lands there and the other alphas have no effect.
        s.drawImage(quad(c.alpha, 0, 0, 0), {0, 0, 2, 2});
        EXPECT_EQ(s.pixel(0, 0), c.expected) << "alpha " << int(c.alpha);
    }
    // Every alpha against every background value for one channel, against the formula.
    for (int a = 0; a <= 255; ++a)
        for (int below = 0; below <= 255; below += 5) {
            RgbSurface s(1, 1, Rgb{static_cast<std::uint8_t>(below), 0, 0});
            PngImage px = PngImage::blank(ColorType::RgbAlpha, 1, 1);
            px.setPixel(0, 0, 200, 0, 0);
            px.alphaRow(0)[0] = static_cast<std::uint8_t>(a);
            s.drawImage(px, {0, 0, 1, 1});
            const double ideal = (a * 200.0 + (255 - a) * below) / 255.0;
            // A difference of at most 0.5 means that the result was rounded to the nearest value,
            // not cut off.
            ASSERT_LE(std::abs(s.pixel(0, 0).r - ideal), 0.5) << a << " over " << below;
        }
}

TEST(RgbSurface, CopyFromIsClippedOnBothSides)
{
    RgbSurface src(3, 3, kBlack);
    src.setPixel(0, 0, Rgb{1, 0, 0});
    src.setPixel(2, 2, Rgb{9, 0, 0});
    RgbSurface dst(4, 4, kWhite);
    // With its corner at (2, 2), the source has room for its first two rows and columns. Pixel (3,
    // 3) receives source pixel (1, 1), which is black.
    dst.copyFrom(src, 2, 2);
    EXPECT_EQ(dst.pixel(2, 2).r, 1);
    EXPECT_EQ(dst.pixel(3, 3).r, 0);
    EXPECT_EQ(dst.pixel(1, 1), kWhite);
    // A negative position skips source pixels: (2, 2) lands on (0, 0), and the rest falls off the
    // top or left edge.
    dst.copyFrom(src, -2, -2);
    EXPECT_EQ(dst.pixel(0, 0).r, 9);
    EXPECT_EQ(dst.pixel(1, 0), kWhite);
    dst.copyFrom(src, Rect{2, 2, 10, 10}, 3, 0);  // the source part is clipped to the one pixel (2, 2)
    EXPECT_EQ(dst.pixel(3, 0).r, 9);
    EXPECT_EQ(dst.pixel(3, 1), kWhite);

    RgbSurface big(4, 2);
    // Source pixels double in size over a 6 x 6 target that is larger than the surface. Source (0,
    // 0) fills columns and rows 0 and 1, and column 2 already shows source (1, 0).
    big.copyScaled(src, {0, 0, 6, 6});
    EXPECT_EQ(big.pixel(0, 0).r, 1);
    EXPECT_EQ(big.pixel(1, 1).r, 1);
    EXPECT_EQ(big.pixel(2, 0).r, 0);

    PngImage png = dst.toPngImage();
    EXPECT_EQ(png.colorType(), ColorType::Rgb);
    // Both sides keep rows as blue, green, red, so they can be compared byte by byte.
    EXPECT_TRUE(std::ranges::equal(png.colorRow(3), dst.row(3)));
}
