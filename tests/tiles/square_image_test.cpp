// Added images are centred on a square canvas: transparent padding with alpha, black without.

#include <gtest/gtest.h>

#include "png_fixtures.h"
#include "tilesetdoc/square_image.h"

using tilelib::ColorType;
using tilelib::PngImage;
using tilesetdoc::makeSquare;

namespace {

// Feeds wide, tall, odd-sized, palette and grey images to makeSquare and checks both the padding
// and the place of the source pixels. rowIs and columnIs look at the padding, and expectPlacedAt
// compares the source with the canvas at a given offset. Colour rows hold three bytes per pixel in
// the order B, G, R, and alpha rows hold one, which explains the index arithmetic throughout.
// Sizes are asserted before rows are read, because the row indices depend on them.
bool rowIs(const PngImage& img, int y, std::uint8_t colour, std::optional<std::uint8_t> alpha)
{
    for (auto b : img.colorRow(y))
        if (b != colour) return false;
    // Without an expected alpha the alpha row is not read, which images that have no alpha channel
    // need.
    if (alpha)
        for (auto a : img.alphaRow(y))
            if (a != *alpha) return false;
    return true;
}

// Column x starts at byte 3 * x of each row. Only colour is compared here, not alpha.
bool columnIs(const PngImage& img, int x, std::uint8_t colour)
{
    for (int y = 0; y < img.height(); ++y)
        for (int c = 0; c < 3; ++c)
            if (img.colorRow(y)[3 * x + c] != colour) return false;
    return true;
}

// Every source pixel, colour and alpha, lies at (x + x0, y + y0).
void expectPlacedAt(const PngImage& square, const PngImage& source, int x0, int y0)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after
    // the call still run.
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(square.colorRow(y + y0)[3 * (x + x0) + c], source.colorRow(y)[3 * x + c]) << x << "," << y;
            if (source.hasAlpha()) ASSERT_EQ(square.alphaRow(y + y0)[x + x0], source.alphaRow(y)[x]);
        }
}

}  // namespace

TEST(MakeSquare, WideRgbaImageGetsTransparentRowsAboveAndBelow)
{
    PngImage source = fixtures::patterned(64, 32, true);
    PngImage square = makeSquare(source);
    ASSERT_EQ(square.width(), 64);
    ASSERT_EQ(square.height(), 64);
    EXPECT_EQ(square.colorType(), ColorType::RgbAlpha);
    // The 32 missing rows are split into 16 above and 16 below, so the padding is rows 0 to 15 and
    // 48 to 63. The outermost and innermost row of each band is tested.
    for (int y : {0, 15, 48, 63}) EXPECT_TRUE(rowIs(square, y, 0, 0)) << "row " << y;
    expectPlacedAt(square, source, 0, 16);
}

TEST(MakeSquare, TallRgbImageGetsBlackColumnsLeftAndRight)
{
    PngImage source = fixtures::patterned(32, 64, false);
    PngImage square = makeSquare(source);
    ASSERT_EQ(square.width(), 64);
    EXPECT_EQ(square.colorType(), ColorType::Rgb);
    EXPECT_FALSE(square.hasAlpha());
    // The image fills columns 16 to 47, and these are the edge columns of the padding on both
    // sides.
    for (int x : {0, 15, 48, 63}) EXPECT_TRUE(columnIs(square, x, 0)) << "column " << x;
    expectPlacedAt(square, source, 16, 0);
}

TEST(MakeSquare, OddDifferenceLeavesTheExtraPaddingAtBottomOrRight)
{
    PngImage wide = fixtures::patterned(33, 32, false, 5);
    PngImage square = makeSquare(wide);
    ASSERT_EQ(square.height(), 33);
    expectPlacedAt(square, wide, 0, 0);  // (33 - 32) div 2 = 0: nothing above
    EXPECT_TRUE(rowIs(square, 32, 0, std::nullopt));

    PngImage tall = fixtures::patterned(32, 33, true, 9);
    PngImage square2 = makeSquare(tall);
    ASSERT_EQ(square2.width(), 33);
    expectPlacedAt(square2, tall, 0, 0);
    // The source is 32 wide, so column 32 is the single padding column and must be transparent in
    // every row.
    for (int y = 0; y < 33; ++y) EXPECT_EQ(square2.alphaRow(y)[32], 0);
}

TEST(MakeSquare, SquareImageIsUsedAsLoaded)
{
    // A palette image stays a palette image: only padding makes a new canvas.
    fixtures::Bytes png = fixtures::encodeRaw(2, 2, 3, 8, {0, 1, 1, 0}, {255, 0, 0, 0, 0, 255});
    PngImage loaded = PngImage::decode(png);
    PngImage square = makeSquare(loaded);
    EXPECT_EQ(square.colorType(), ColorType::Palette);
    EXPECT_EQ(square.encode(), png);  // not even re-encoded
}

TEST(MakeSquare, PaletteWithPartialTransparencyCarriesEachPixelsAlpha)
{
    // Entry 0 opaque red, entry 1 half-transparent blue, entry 2 without tRNS entry (opaque green).
    fixtures::Bytes png = fixtures::encodeRaw(4, 2, 3, 8, {0, 1, 2, 0, 1, 1, 0, 2},
                                              {255, 0, 0, 0, 0, 255, 0, 255, 0}, {255, 128});
    // A 4x2 image needs two more rows, one above and one below, so source row 0 lies in row 1 of
    // the square.
    PngImage square = makeSquare(PngImage::decode(png));
    ASSERT_EQ(square.width(), 4);
    ASSERT_EQ(square.height(), 4);
    EXPECT_EQ(square.colorType(), ColorType::RgbAlpha);
    EXPECT_TRUE(rowIs(square, 0, 0, 0));
    EXPECT_TRUE(rowIs(square, 3, 0, 0));
    // Source row 0 uses entries 0, 1, 2, 0, which gives alpha 255, 128, 255, 255. Entry 2 lies
    // past the two alpha values and counts as opaque.
    const std::uint8_t alpha1[] = {255, 128, 255, 255};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(square.alphaRow(1)[x], alpha1[x]);
    EXPECT_EQ(square.colorRow(1)[3 * 1 + 0], 255);  // blue, stored B, G, R
    EXPECT_EQ(square.colorRow(1)[3 * 2 + 1], 255);  // green
}

TEST(MakeSquare, GreyImageIsCopiedAsRgb)
{
    // For 2x1 the offset is (2 - 1) div 2 = 0, so the pixels stay in row 0 and row 1 is padding.
    PngImage square = makeSquare(PngImage::decode(fixtures::encodeRaw(2, 1, 0, 8, {10, 200})));
    ASSERT_EQ(square.colorType(), ColorType::Rgb);
    EXPECT_TRUE(rowIs(square, 1, 0, std::nullopt));
    EXPECT_EQ(square.colorRow(0)[0], 10);
    // Byte 5 is the last channel of the second pixel, 3 * 1 + 2.
    EXPECT_EQ(square.colorRow(0)[5], 200);
}
