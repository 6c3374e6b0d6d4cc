// The geometry and masks of the effect codes: target rectangles, zoomed quarters, diagonal
// and wall masks, transparency.

#include "effects.h"

#include <array>

namespace mapcore {

namespace {

constexpr std::array<EffectInfo, 49> kEffectBar = {{
    {0, "EffectPositionFull", " Position Full"},
    {1, "EffectPositionUpperLeft", " Position Upper-Left"},
    {2, "EffectPositionUpperCenter", " Position Upper-Center"},
    {3, "EffectPositionUpperRight", " Position Upper-Right"},
    {4, "EffectPositionCenterLeft", " Position Center-Left"},
    {5, "EffectPositionCenter", " Position Center"},
    {6, "EffectPositionCenterRight", " Position Center-Right"},
    {7, "EffectPositionLowerLeft", " Position Lower-Left"},
    {8, "EffectPositionLowerCenter", " Position Lower-Center"},
    {9, "EffectPositionLowerRight", " Position Lower-Right"},
    {10, "EffectTiledFull", " Tile Full"},
    {11, "EffectTiledHorizontalUpper", " Tile Upper Horizontally"},
    {47, "EffectTiledHorizontalCenter", " Tile Center Horizontally"},
    {12, "EffectTiledHorizontalLower", " Tile Lower Horizontally"},
    {13, "EffectTiledVerticalLeft", " Tile Left Vertically"},
    {48, "EffectTiledVerticalCenter", " Tile Center Vertically"},
    {14, "EffectTiledVerticalRight", " Tile Right Vertically"},
    {15, "EffectTiledUpperLeftDiagonal", " Tile Upper-Left Diagonally"},
    {16, "EffectTiledUpperRightDiagonal", " Tile Upper-Right Diagonally"},
    {17, "EffectTiledLowerRightDiagonal", " Tile Lower-Right Diagonally"},
    {18, "EffectTiledLowerLeftDiagonal", " Tile Lower-Left Diagonally"},
    {43, "EffectZoomUpperLeftQuarter", " Zoom Upper-Left Quarter"},
    {44, "EffectZoomUpperRightQuarter", " Zoom Upper-Right Quarter"},
    {45, "EffectZoomLowerLeftQuarter", " Zoom Lower-Left Quarter"},
    {46, "EffectZoomLowerRightQuarter", " Zoom Lower-Right Quarter"},
    {19, "EffectMaskUpperLeftDiagonal", " Mask Upper-Left Diagonal"},
    {20, "EffectMaskLowerRightDiagonal", " Mask Lower-Right Diagonal"},
    {21, "EffectMaskLowerLeftDiagonal", " Mask Lower-Left Diagonal"},
    {22, "EffectMaskUpperRightDiagonal", " Mask Upper-Right Diagonal"},
    {23, "EffectMaskCrossSection", " Mask 4-Way Wall Section"},
    {24, "EffectMaskHorizontalSection", " Mask Horizontal Wall Section"},
    {25, "EffectMaskVerticalSection", " Mask Vertical Wall Section"},
    {26, "EffectMaskUpperTSection", "Mask Upper-T Wall Section"},
    {27, "EffectMaskLowerTSection", " Mask Lower-T Wall Section"},
    {28, "EffectMaskLeftTSection", " Mask Left-T Wall Section"},
    {29, "EffectMaskRightTSection", " Mask Right-T Wall Section"},
    {30, "EffectMaskUpperLeftSection", " Mask Upper-Left Corner Wall Section"},
    {31, "EffectMaskUpperRightSection", " Mask Upper-Right Corner Wall Section"},
    {32, "EffectMaskLowerLeftSection", " Mask Lower-Left Corner Wall Section"},
    {33, "EffectMaskLowerRightSection", " Mask Lower-Right Corner Wall Section"},
    {34, "EffectTransparent10", " 10% Transparent"},
    {35, "EffectTransparent20", " 20% Transparent"},
    {36, "EffectTransparent30", " 30% Transparent"},
    {37, "EffectTransparent40", " 40% Transparent"},
    {38, "EffectTransparent50", " 50% Transparent"},
    {39, "EffectTransparent60", " 60% Transparent"},
    {40, "EffectTransparent70", " 70% Transparent"},
    {41, "EffectTransparent80", " 80% Transparent"},
    {42, "EffectTransparent90", " 90% Transparent"},
}};

// Wall-section arms.
enum Arm : unsigned { Up = 1, Down = 2, Left = 4, Right = 8 };

unsigned wallArms(int effect)
{
    switch (effect) {
    case 23: return Up | Down | Left | Right;
    case 24: return Left | Right;
    case 25: return Up | Down;
    case 26: return Up | Left | Right;
    case 27: return Down | Left | Right;
    case 28: return Up | Down | Left;
    case 29: return Up | Down | Right;
    case 30: return Up | Left;
    case 31: return Up | Right;
    case 32: return Down | Left;
    case 33: return Down | Right;
    case 55: return Up | Down;
    default: return 0;
    }
}

bool isWallSection(int effect) { return (effect >= 23 && effect <= 33) || effect == 55; }

void maskDiagonal(int effect, int w, int h, std::span<std::uint8_t> alpha)
{
    for (int row = 0; row < h; ++row) {
        std::uint8_t* a = alpha.data() + static_cast<std::size_t>(row) * w;
        for (int col = 0; col < w; ++col) {
            bool clear = effect == 19   ? row + col >= w
                         : effect == 20 ? row + col <= w - 1
                         : effect == 21 ? row <= col
                                        : row >= col;
            if (clear) a[col] = 0;
        }
    }
}

void maskWall(int effect, int w, int h, std::span<std::uint8_t> alpha, std::span<std::uint8_t> color)
{
    const int s = w / 3;
    const unsigned arms = wallArms(effect);
    auto inTopBand = [&](int row) { return row <= s; };
    auto inBottomBand = [&](int row) { return row >= h - 1 - s; };
    auto inLeftBand = [&](int col) { return col <= s; };
    auto inRightBand = [&](int col) { return col >= w - 1 - s; };
    for (int row = 0; row < h; ++row) {
        std::uint8_t* a = alpha.data() + static_cast<std::size_t>(row) * w;
        bool centreRow = !inTopBand(row) && !inBottomBand(row);
        for (int col = 0; col < w; ++col) {
            bool centreCol = !inLeftBand(col) && !inRightBand(col);
            bool keep = (centreRow && centreCol) || (centreCol && inTopBand(row) && (arms & Up)) ||
                        (centreCol && inBottomBand(row) && (arms & Down)) ||
                        (centreRow && inLeftBand(col) && (arms & Left)) ||
                        (centreRow && inRightBand(col) && (arms & Right));
            if (!keep) a[col] = 0;
        }
    }
    if (effect != 55) return;
    // A faint dark line just outside each side of the vertical wall.
    for (int row = 0; row < h; ++row) {
        for (int i = 0; i <= s / 6; ++i) {
            for (int col : {s - i, w - 1 - s + i}) {
                if (col < 0 || col >= w) continue;
                std::size_t p = static_cast<std::size_t>(row) * w + col;
                alpha[p] = 32;
                if (!color.empty()) color[3 * p] = color[3 * p + 1] = color[3 * p + 2] = 0;
            }
        }
    }
}

}  // namespace

std::span<const EffectInfo> effectBar() { return kEffectBar; }

TargetRects targetRects(int effect, int W)
{
    const int q = W / 4, h = W / 2, m = q + h;
    using tilelib::Rect;
    const Rect UL{0, 0, h, h}, UR{h, 0, W, h}, LL{0, h, h, W}, LR{h, h, W, W};
    auto one = [](Rect a) { return TargetRects{{a}, 1}; };
    auto two = [](Rect a, Rect b) { return TargetRects{{a, b}, 2}; };
    auto three = [](Rect a, Rect b, Rect c) { return TargetRects{{a, b, c}, 3}; };
    switch (effect) {
    case 1: return one(UL);
    case 2: return one({q, 0, m, h});
    case 3: return one(UR);
    case 4: return one({0, q, h, m});
    case 5: return one({q, q, m, m});
    case 6: return one({h, q, W, m});
    case 7: return one(LL);
    case 8: return one({q, h, m, W});
    case 9: return one(LR);
    case 10: return TargetRects{{UL, UR, LL, LR}, 4};
    case 11: return two(UL, UR);
    case 47: return two({0, q, h, m}, {h, q, W, m});
    case 12: return two(LL, LR);
    case 13: return two(UL, LL);
    case 48: return two({q, 0, m, h}, {q, h, m, W});
    case 14: return two(UR, LR);
    case 15: return three(UL, UR, LL);
    case 16: return three(UL, UR, LR);
    case 17: return three(UR, LL, LR);
    case 18: return three(UL, LL, LR);
    default: return one({0, 0, W, W});
    }
}

bool zoomQuarter(int effect, int N, tilelib::Rect& quarter)
{
    const int n = N / 2;
    switch (effect) {
    case 43: quarter = {0, 0, n, n}; return true;
    case 44: quarter = {n, 0, N, n}; return true;
    case 45: quarter = {0, n, n, N}; return true;
    case 46: quarter = {n, n, N, N}; return true;
    default: return false;
    }
}

bool changesAlpha(int effect) { return (effect >= 19 && effect <= 42) || effect == 55; }

void applyAlphaEffect(int effect, int w, int h, std::span<std::uint8_t> alpha, std::span<std::uint8_t> color)
{
    if (effect >= 19 && effect <= 22) {
        maskDiagonal(effect, w, h, alpha);
    } else if (isWallSection(effect)) {
        maskWall(effect, w, h, alpha, color);
    } else if (effect >= 34 && effect <= 42) {
        // k tenths transparent: every pixel that is not fully transparent gets 25 * (10 - k).
        const auto value = static_cast<std::uint8_t>(25 * (10 - (effect - 33)));
        for (auto& a : alpha.first(static_cast<std::size_t>(w) * h))
            if (a != 0) a = value;
    }
}

}  // namespace mapcore
