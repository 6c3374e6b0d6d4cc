// The cell compositor and its effects, pixel by pixel, and the caching renderer against it.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "mapcore/render/cell_renderer.h"
#include "mapcore/render/compose_cell.h"
#include "mapcore/render/effects.h"
#include "tilelib/image_xform.h"

using namespace mapcore;
using tilelib::ColorType;
using tilelib::PngImage;
using tilelib::Rgb;
using tilelib::RgbSurface;

namespace {

// A negative alpha makes an image without an alpha channel; 0 to 255 adds one and fills it with
// that value.
PngImage solid(Rgb c, int side = 32, int alpha = -1)
{
    auto image = PngImage::blank(alpha < 0 ? ColorType::Rgb : ColorType::RgbAlpha, side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) image.setPixel(x, y, c.r, c.g, c.b);
        if (alpha >= 0) std::ranges::fill(image.alphaRow(y), static_cast<std::uint8_t>(alpha));
    }
    return image;
}

// Every pixel different: red grows to the right, green downwards.
PngImage gradient(int side = 32)
{
    // At side 32 the largest value is 31 * 7 = 217. At side 40 it wraps, as 39 * 7 = 273 becomes
    // 17, but the columns stay distinct because 7 is odd and its multiples repeat only after 256
    // steps.
    auto image = PngImage::blank(ColorType::Rgb, side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.setPixel(x, y, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 7), 99);
    return image;
}

constexpr Rgb kRed{200, 0, 0}, kBlue{0, 0, 200}, kGreen{0, 180, 0};

// Supplies a tileset with one tile for each case and an empty level. A test fills the level's
// first cell with put() and draws it with compose(), so the result depends on that cell and the
// level's settings alone.
class Compositor : public ::testing::Test {
protected:
    Compositor()
    {
        // A new tileset already has tile 0, so the tiles added here are numbered from 1.
        tiles = tilelib::Tileset::createNew();
        add(solid(kRed));          // 1
        add(solid(kBlue));         // 2
        add(solid(kGreen, 32, 10));  // 3: nearly transparent
        add(gradient());           // 4
        tilelib::TTileProperties hidden;
        hidden.setHidden(true);
        tiles.appendTile(solid(kGreen), hidden);  // 5: hidden object
        add(gradient(40));          // 6: another size
    }
    void add(PngImage image) { tiles.appendTile(std::move(image), {}); }

    // ComposeCell counts cells from 1 while the level's setters count from 0, so the default 1, 1
    // is the very cell that put() fills. The surface starts white, which shows where nothing was
    // drawn.
    RgbSurface compose(int size, int x = 1, int y = 1)
    {
        RgbSurface cell(size, size, tilelib::kWhite);
        ComposeCell(level, tiles, x, y, cell);
        return cell;
    }
    void put(int layer, int tile, int effect = 0, int rotation = 0)
    {
        level.setTileIndex(0, 0, layer, static_cast<std::uint16_t>(tile));
        level.setTileEffect(0, 0, layer, static_cast<std::uint8_t>(effect));
        level.setTileRotation(0, 0, layer, static_cast<std::uint8_t>(rotation));
    }

    tilelib::Tileset tiles;
    TMap level{"test"};
};

// The bounding box of the pixels that are not white.
tilelib::Rect inkBox(const RgbSurface& s)
{
    // The box starts inside out, so the first coloured pixel sets all four sides. Right and bottom
    // lie one past the last pixel. An all-white surface returns the starting values, with right
    // and bottom at 0.
    tilelib::Rect box{s.width(), s.height(), 0, 0};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (!(s.pixel(x, y) == tilelib::kWhite)) {
                box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

}  // namespace

TEST_F(Compositor, EmptyCellStaysWhiteAndOutOfRangeCellsDrawNothing)
{
    EXPECT_EQ(compose(32), RgbSurface(32, 32, tilelib::kWhite));
    // The first cell now has a tile, so a wrong position that was moved to it would no longer give
    // a white result.
    put(0, 1);
    EXPECT_EQ(compose(32, 0, 1), RgbSurface(32, 32, tilelib::kWhite));
    EXPECT_EQ(compose(32, 73, 1), RgbSurface(32, 32, tilelib::kWhite));
}

TEST_F(Compositor, CentrePlacementInEvenAndOddCells)
{
    // Effect 5 draws the tile at half size in the middle. With a side of 32 the margin is 32 div 4
    // = 8 and the width 32 div 2 = 16, which ends at 24. With 34 they are 8 and 17, so the right
    // margin is one pixel wider than the left.
    put(0, 1, 5);
    EXPECT_EQ(inkBox(compose(32)), (tilelib::Rect{8, 8, 24, 24}));
    EXPECT_EQ(inkBox(compose(34)), (tilelib::Rect{8, 8, 25, 25}));  // q = 8, h = 17, m = 25
}

TEST_F(Compositor, TiledCopiesAreEachRotatedAboutTheirOwnCentre)
{
    put(0, 4, 10, 45);  // four half-size copies, each turned by 90 degrees
    RgbSurface cell = compose(64);
    auto turned = gradient();
    // The level stores rotation in steps of two degrees, so the 45 given to put() is the 90 used
    // here.
    tilelib::RotateImage(turned, 90);
    for (auto [ox, oy] : {std::pair{0, 0}, {32, 0}, {0, 32}, {32, 32}}) {
        RgbSurface expected(32, 32, tilelib::kWhite);
        // Half of the 64-pixel cell is 32, the size of the tile itself. Each copy is compared with
        // the turned tile drawn alone.
        expected.drawImage(turned, {0, 0, 32, 32});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) ASSERT_EQ(cell.pixel(ox + x, oy + y), expected.pixel(x, y)) << ox << "," << oy;
    }
}

TEST_F(Compositor, ZoomQuarterFillsTheCell)
{
    put(0, 4, 46);  // lower-right quarter of the gradient
    RgbSurface cell = compose(32);
    // The rectangle excludes its right and bottom edges, so 16 to 32 takes the last 16 columns and
    // rows.
    auto quarter = tilelib::CropImage(gradient(), {16, 16, 32, 32});
    RgbSurface expected(32, 32, tilelib::kWhite);
    expected.drawImage(*quarter, {0, 0, 32, 32});
    EXPECT_EQ(cell, expected);
}

TEST_F(Compositor, DiagonalMasks19And20SplitATileExactly)
{
    put(0, 1, 19);
    put(1, 2, 20);
    RgbSurface cell = compose(32);
    // Layer 1 is drawn over layer 0. If mask 20 also kept the diagonal x + y = 31, those pixels
    // would be blue; if neither mask kept it, they would be white.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(cell.pixel(x, y), x + y <= 31 ? kRed : kBlue) << x << "," << y;
}

TEST_F(Compositor, MaskTurnsWithTheTile)
{
    // A clockwise quarter turn takes (x, y) to (31 - y, x). The kept corner (0, 0) lands on (31,
    // 0), the removed corner (31, 31) on (0, 31), and the diagonal's end (0, 31) on (0, 0).
    put(0, 1, 19, 45);  // upper-left triangle turned by 90 degrees: the upper-right one stays
    RgbSurface cell = compose(32);
    EXPECT_EQ(cell.pixel(31, 0), kRed);
    EXPECT_EQ(cell.pixel(0, 31), tilelib::kWhite);
    EXPECT_EQ(cell.pixel(0, 0), kRed);  // the anti-diagonal, now the main diagonal, stays
}

TEST(EffectTable, EveryNamedCodeOnceAndNamesLeadBackToCodes)
{
    std::set<int> codes;
    std::set<std::string_view> names;
    for (const EffectInfo& e : kEffects) {
        EXPECT_TRUE(codes.insert(e.code).second) << int(e.code);
        // Comparing addresses makes sure that the lookup finds this very entry, not another one
        // with the same code.
        EXPECT_EQ(findEffect(e.code), &e);
        if (e.name.empty()) continue;
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        EXPECT_EQ(effectCodeNamed(e.name), e.code) << e.name;
    }
    for (int code = 0; code <= 48; ++code) EXPECT_TRUE(codes.contains(code)) << code;
    EXPECT_TRUE(codes.contains(55));
    // Codes 0 to 48 make 49, and 55 is the fiftieth.
    EXPECT_EQ(codes.size(), 50u);
    EXPECT_EQ(names.size(), 49u);  // 55 has no name
    EXPECT_EQ(findEffect(49), nullptr);
    EXPECT_EQ(findEffect(255), nullptr);
    EXPECT_EQ(effectCodeNamed("EffectTiledVerticalCenter"), 48);
    // Names are matched with their exact case. An empty name finds nothing, although the table has
    // an entry whose name is empty.
    EXPECT_EQ(effectCodeNamed("effectpositionfull"), std::nullopt);
    EXPECT_EQ(effectCodeNamed(""), std::nullopt);
}

TEST(EffectTable, TheBarBreaksOnceBeforeTheDiagonalMasks)
{
    auto bar = effectBar();
    // The table has 50 entries; the one without a name is not on the bar.
    ASSERT_EQ(bar.size(), 49u);
    std::size_t firstOfRow2 = 0;
    while (firstOfRow2 < bar.size() && bar[firstOfRow2].barRow == 0) ++firstOfRow2;
    EXPECT_EQ(bar[firstOfRow2].name, "EffectMaskUpperLeftDiagonal");
    // The loop above stops at the first entry of the second row. This one proves that no later
    // entry returns to the first row, so the bar breaks just once.
    for (std::size_t i = firstOfRow2; i < bar.size(); ++i) EXPECT_EQ(bar[i].barRow, 1) << bar[i].name;
    EXPECT_EQ(bar[12].name, "EffectTiledHorizontalCenter");  // the centre tilings sit among their kin
    EXPECT_EQ(bar[32].hint, "Mask Upper-T Wall Section");     // the one hint without a leading space
    // A row of -1 marks an effect that the bar does not show.
    EXPECT_EQ(findEffect(55)->barRow, -1);
}

TEST(Effects, WallSectionsKeepCentreAndArms)
{
    // 32 pixels: s = 10, bands of 11 pixels, a wall 10 pixels wide (columns 11..20).
    struct Case { int effect; int x, y; bool kept; };
    // For effect 25 the rows with x = 10, 11 and 21 pin the edges of the wall: column 10 is
    // removed, 11 is kept and 21 is removed again. The bands add up to 11 + 10 + 11 = 32.
    const Case cases[] = {
        {25, 15, 0, true},  {25, 15, 31, true}, {25, 0, 15, false}, {25, 11, 5, true}, {25, 10, 5, false},
        {25, 21, 5, false}, {24, 0, 15, true},  {24, 15, 0, false}, {23, 0, 0, false}, {23, 31, 15, true},
        {30, 15, 0, true},  {30, 0, 15, true},  {30, 31, 15, false}, {30, 15, 31, false}, {26, 15, 31, false},
    };
    for (const auto& c : cases) {
        // The buffers are changed in place, so every case needs fresh ones. Alpha has one byte a
        // pixel and starts opaque, colour has three.
        std::vector<std::uint8_t> alpha(32 * 32, 255), colour(32 * 32 * 3, 200);
        applyAlphaEffect(c.effect, 32, 32, alpha, colour);
        EXPECT_EQ(alpha[c.y * 32 + c.x] != 0, c.kept) << c.effect << " at " << c.x << "," << c.y;
    }
}

TEST(Effects, Code55ShadesBesideTheVerticalWall)
{
    std::vector<std::uint8_t> alpha(32 * 32, 255), colour(32 * 32 * 3, 200);
    // Black must be written by the effect itself, since the colour buffer starts at 200.
    applyAlphaEffect(55, 32, 32, alpha, colour);
    // s = 10, s div 6 = 1: columns 10, 9 and 21, 22 become black at alpha 32 in every row.
    for (int row : {0, 15, 31})
        for (int col : {9, 10, 21, 22}) {
            EXPECT_EQ(alpha[row * 32 + col], 32) << col;
            EXPECT_EQ(colour[3 * (row * 32 + col)], 0);
        }
    // The wall in the middle stays opaque, and the area beyond the shade is removed completely.
    EXPECT_EQ(alpha[15 * 32 + 15], 255);
    EXPECT_EQ(alpha[15 * 32 + 0], 0);
}

TEST_F(Compositor, TransparencyReplacesEveryVisibleAlpha)
{
    auto work = workingImage(tiles.image(3), 34, 0);  // alpha 10 everywhere
    // The tile's alpha of 10 is replaced and not scaled, so a nearly transparent pixel becomes
    // more opaque.
    EXPECT_EQ(work->alphaRow(0)[0], 225);
    auto clear = solid(kRed, 8, 0);
    EXPECT_EQ(workingImage(clear, 42, 0)->alphaRow(3)[3], 0);  // transparent stays transparent
    // This tile has no alpha channel, so the working image has to gain one to hold the 25.
    EXPECT_EQ(workingImage(tiles.image(1), 42, 0)->alphaRow(3)[3], 25);
}

TEST_F(Compositor, UnknownEffectsDrawLikeZero)
{
    put(0, 4, 0);
    RgbSurface plain = compose(48);
    // The effect table has no entry for 200.
    put(0, 4, 200);
    EXPECT_EQ(compose(48), plain);
}

TEST_F(Compositor, HiddenTilesInvisibleLayersMissingTilesAndBackground)
{
    level.setBackground(2);
    put(3, 5);
    // Show hidden affects layer tiles whose record marks them hidden; the blue background tile is
    // drawn either way.
    level.setShowHidden(false);
    EXPECT_EQ(compose(16).pixel(8, 8), kBlue);  // the hidden tile is left out, the background not
    level.setShowHidden(true);
    EXPECT_EQ(compose(16).pixel(8, 8), kGreen);
    // The layer switch works even while hidden tiles are shown, so the green tile disappears
    // again.
    level.setLayerVisible(3, false);
    EXPECT_EQ(compose(16).pixel(8, 8), kBlue);
    put(4, 999);  // an index past the tileset is skipped
    EXPECT_EQ(compose(16).pixel(8, 8), kBlue);
    // A background index past the tileset draws nothing, which leaves the white the surface
    // started with.
    level.setBackground(999);
    EXPECT_EQ(compose(16).pixel(8, 8), tilelib::kWhite);
}

TEST_F(Compositor, GreyscaleTilesRotateInsteadOfFailing)
{
    auto grey = PngImage::blank(ColorType::Grey, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) grey.setPixel(x, y, 120, 120, 120);
    tiles.appendTile(grey, {});
    // The tile just added has the last index. Rotation 20 is 40 degrees, so the turn is not a
    // plain quarter turn, and the mask is applied as well.
    put(0, static_cast<int>(tiles.tileCount()) - 1, 19, 20);
    EXPECT_NO_THROW(compose(32));
}

TEST_F(Compositor, CachedRendererMatchesTheReferenceExactly)
{
    // The fixed seed gives the same level on every run, so a failure can be repeated.
    std::mt19937 rng(3);
    const int tileCount = static_cast<int>(tiles.tileCount());
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            for (int layer = 0; layer < 8; ++layer) {
                if (rng() % 3 == 0) continue;
                // The range goes two past the last tile, so missing tiles are among the cases that
                // the renderer must skip just as the reference does.
                level.setTileIndex(x, y, layer, static_cast<std::uint16_t>(rng() % (tileCount + 2)));
                // Values from 0 to 58 are used as they are, which includes codes the table does
                // not have, and 59 is turned into 200.
                int effect = static_cast<int>(rng() % 60);
                level.setTileEffect(x, y, layer, static_cast<std::uint8_t>(effect == 59 ? 200 : effect));
                // About a quarter of the tiles draw a rotation from 0 to 180 steps, a full turn at
                // most; the others stay upright.
                level.setTileRotation(x, y, layer, static_cast<std::uint8_t>(rng() % 4 == 0 ? rng() % 181 : 0));
            }
    level.setBackground(4);
    level.setShowHidden(true);
    CellRenderer renderer;
    renderer.setTileset(&tiles);
    // 32 is the size of most test tiles, 8 and 48 need scaling, and 34 does not divide evenly into
    // quarters.
    for (int size : {8, 32, 34, 48}) {
        // The region's corners are 0 and 5 inclusive and count from 0, which makes six cells each
        // way. The reference below needs 1 added to both positions.
        RgbSurface region = renderer.renderRegion(level, 0, 0, 5, 5, size);
        for (int pass = 0; pass < 2; ++pass) {  // the second pass reads everything from the cache
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 6; ++y) {
                    RgbSurface reference = compose(size, x + 1, y + 1);
                    RgbSurface cached(size, size, tilelib::kWhite);
                    cached.copyFrom(region, {x * size, y * size, (x + 1) * size, (y + 1) * size}, 0, 0);
                    ASSERT_EQ(cached, reference) << "size " << size << " cell " << x << "," << y;
                }
            region = renderer.renderRegion(level, 0, 0, 5, 5, size);
        }
    }
    // Without this check, a renderer that cached nothing would pass as well.
    EXPECT_GT(renderer.cachedBytes(), 0u);
}
