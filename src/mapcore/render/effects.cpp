// What each effect does to a tile, worked out from the effect table: the target
// rectangles in a cell, the zoomed quarter, and the masks and transparencies.

#include "mapcore/render/effects.h"

#include <array>

namespace mapcore {

namespace {

// Row of each code in kEffects, or -1.
constexpr auto kRowOfCode = [] {
    std::array<std::int8_t, 256> rows{};
    rows.fill(-1);
    // Codes and rows differ because the table follows the button order: code 47 sits in row 12 and
    // code 12 in row 13.
    for (std::size_t i = 0; i < kEffects.size(); ++i) rows[kEffects[i].code] = static_cast<std::int8_t>(i);
    return rows;
}();

// Clears one triangle and leaves the alpha of the other as it was. In a 4 x 4 image,
// ClearFromAntiDiagonalDown takes only column 3 from row 1, while ClearAboveAntiDiagonal takes
// columns 0 to 2 there, so these two are exact complements. The two main diagonal rules both clear
// the pixels where row equals col.
void maskDiagonal(AlphaRule rule, int w, int h, std::span<std::uint8_t> alpha)
{
    for (int row = 0; row < h; ++row) {
        std::uint8_t* a = alpha.data() + static_cast<std::size_t>(row) * w;
        for (int col = 0; col < w; ++col) {
            bool clear = rule == AlphaRule::ClearFromAntiDiagonalDown ? row + col >= w
                         : rule == AlphaRule::ClearAboveAntiDiagonal  ? row + col <= w - 1
                         : rule == AlphaRule::ClearFromDiagonalUp     ? row <= col
                                                                      : row >= col;
            if (clear) a[col] = 0;
        }
    }
}

// Divides the image into a 3 x 3 raster of bands and keeps the centre plus each arm whose bit is
// set. The four corner fields are in neither the centre row nor the centre column, so they are
// cleared whatever the arms are.
void maskWall(const EffectInfo& effect, int w, int h, std::span<std::uint8_t> alpha, std::span<std::uint8_t> color)
{
    // The band size comes from the width and serves for rows as well. For a 32 x 32 tile s is 10,
    // so the bands are 0 to 10 and 21 to 31, and the centre is 11 to 20.
    const int s = w / 3;
    const unsigned arms = effect.arms;
    auto inTopBand = [&](int row) { return row <= s; };
    auto inBottomBand = [&](int row) { return row >= h - 1 - s; };
    auto inLeftBand = [&](int col) { return col <= s; };
    auto inRightBand = [&](int col) { return col >= w - 1 - s; };
    for (int row = 0; row < h; ++row) {
        std::uint8_t* a = alpha.data() + static_cast<std::size_t>(row) * w;
        bool centreRow = !inTopBand(row) && !inBottomBand(row);
        for (int col = 0; col < w; ++col) {
            bool centreCol = !inLeftBand(col) && !inRightBand(col);
            bool keep = (centreRow && centreCol) || (centreCol && inTopBand(row) && (arms & ArmUp)) ||
                        (centreCol && inBottomBand(row) && (arms & ArmDown)) ||
                        (centreRow && inLeftBand(col) && (arms & ArmLeft)) ||
                        (centreRow && inRightBand(col) && (arms & ArmRight));
            if (!keep) a[col] = 0;
        }
    }
    if (effect.alpha != AlphaRule::ShadedWallSection) return;
    // A faint dark line just outside each side of the vertical wall.
    for (int row = 0; row < h; ++row) {
        // This has to run after the masking, which has just cleared these columns. With w = 32, s
        // is 10 and i takes 0 and 1, so columns 10 and 9 on the left and 21 and 22 on the right
        // are shaded over the full height, even where the tile was transparent.
        for (int i = 0; i <= s / 6; ++i) {
            for (int col : {s - i, w - 1 - s + i}) {
                if (col < 0 || col >= w) continue;
                std::size_t p = static_cast<std::size_t>(row) * w + col;
                alpha[p] = 32;
                // An empty colour span is accepted; then only the alpha is written.
                if (!color.empty()) color[3 * p] = color[3 * p + 1] = color[3 * p + 2] = 0;
            }
        }
    }
}

}  // namespace

const EffectInfo* findEffect(int code)
{
    // The range test comes first because the code is used as an index; a row of -1 marks a code
    // without an entry.
    if (code < 0 || code >= static_cast<int>(kRowOfCode.size()) || kRowOfCode[code] < 0) return nullptr;
    return &kEffects[static_cast<std::size_t>(kRowOfCode[code])];
}

TargetRects targetRects(int effect, int W)
{
    const EffectInfo* info = findEffect(effect);
    if (!info) return TargetRects{{{0, 0, W, W}}, 1};
    const int q = W / 4, h = W / 2;
    // The fourth step is q + h rather than 3 * W / 4, so a piece from step 1 to step 3 is exactly
    // h wide despite rounding. For W = 30 the steps are 0, 7, 15, 22, 30, and the centred piece
    // runs from 7 to 22, which is 15 wide.
    const int steps[5] = {0, q, h, q + h, W};
    TargetRects out;
    for (int i = 0; i < info->copies; ++i) {
        const QuarterRect& r = info->targets[i];
        out.rects[i] = {steps[r.left], steps[r.top], steps[r.right], steps[r.bottom]};
    }
    out.count = info->copies;
    return out;
}

bool zoomQuarter(int effect, int N, tilelib::Rect& quarter)
{
    const EffectInfo* info = findEffect(effect);
    // With an odd width the right and lower quarters take the extra pixel: N = 33 gives 0 to 16
    // and 16 to 33. The same N is used for the vertical coordinates, so the height plays no part.
    const int n = N / 2;
    switch (info ? info->zoom : TileQuarter::None) {
    case TileQuarter::UpperLeft: quarter = {0, 0, n, n}; return true;
    case TileQuarter::UpperRight: quarter = {n, 0, N, n}; return true;
    case TileQuarter::LowerLeft: quarter = {0, n, n, N}; return true;
    case TileQuarter::LowerRight: quarter = {n, n, N, N}; return true;
    case TileQuarter::None: break;
    }
    // The caller's rectangle is left untouched on this path and must not be read.
    return false;
}

bool changesAlpha(int effect)
{
    const EffectInfo* info = findEffect(effect);
    // An unknown code counts as unchanged, which lets workingImage skip copying the planes.
    return info && info->alpha != AlphaRule::Keep;
}

void applyAlphaEffect(int effect, int w, int h, std::span<std::uint8_t> alpha, std::span<std::uint8_t> color)
{
    const EffectInfo* info = findEffect(effect);
    if (!info) return;
    switch (info->alpha) {
    case AlphaRule::Keep: break;
    case AlphaRule::ClearFromAntiDiagonalDown:
    case AlphaRule::ClearAboveAntiDiagonal:
    case AlphaRule::ClearFromDiagonalUp:
    case AlphaRule::ClearFromDiagonalDown: maskDiagonal(info->alpha, w, h, alpha); break;
    case AlphaRule::WallSection:
    case AlphaRule::ShadedWallSection: maskWall(*info, w, h, alpha, color); break;
    case AlphaRule::FixedAlpha:
        // Fully transparent pixels stay so; every other pixel takes the fixed value.
        for (auto& a : alpha.first(static_cast<std::size_t>(w) * h))
            if (a != 0) a = info->fixedAlpha;
        break;
    }
}

}  // namespace mapcore
