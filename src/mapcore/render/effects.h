#pragma once
// The effect codes of a layer slot in one table: for every code its applet constant, the
// effect button's hint and row, its family, the rectangles the tile is drawn into, the
// zoomed quarter and what it does to the tile's alpha. The compositor, the tools, the
// effect bar and the script names all read this table; no other code knows an effect
// by its number.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "tilelib/rect.h"

namespace mapcore {

enum class EffectFamily : std::uint8_t { Position, Tiled, Zoom, Mask, Transparency };

// A rectangle on a raster of quarter steps, each coordinate an index into
// {0, W/4, W/2, W/4 + W/2, W} of a cell W pixels wide (right and bottom exclusive).
struct QuarterRect {
    std::uint8_t left, top, right, bottom;
};

// The quarters of a tile that a zoom effect cuts out.
enum class TileQuarter : std::uint8_t { None, UpperLeft, UpperRight, LowerLeft, LowerRight };

// What an effect does to the working image's alpha. The diagonal rules name the pixels
// made transparent, for row and col counted from the top left and Wi the image's width.
enum class AlphaRule : std::uint8_t {
    Keep,
    ClearFromAntiDiagonalDown,  // row + col >= Wi: the upper-left triangle stays
    ClearAboveAntiDiagonal,     // row + col <= Wi - 1: the lower-right triangle stays
    ClearFromDiagonalUp,        // row <= col: the lower-left triangle stays
    ClearFromDiagonalDown,      // row >= col: the upper-right triangle stays
    WallSection,                // the centre square and the arms named stay
    ShadedWallSection,          // a wall section with a faint dark line beside each side
    FixedAlpha,                 // every pixel not fully transparent gets `alpha`
};

// Arms of a wall section, as bits.
enum WallArm : std::uint8_t { ArmUp = 1, ArmDown = 2, ArmLeft = 4, ArmRight = 8 };

struct EffectInfo {
    std::uint8_t code;
    std::string_view name;  // the applets' constant; empty when the effect has none
    std::string_view hint;  // the effect button's hint, exactly as shown
    EffectFamily family;
    std::int8_t barRow;  // the effect bar's row (0 or 1); -1 for an effect without a button
    std::uint8_t copies;  // how many target rectangles
    std::array<QuarterRect, 4> targets;
    TileQuarter zoom;
    AlphaRule alpha;
    std::uint8_t arms;        // WallArm bits, for the wall sections
    std::uint8_t fixedAlpha;  // for FixedAlpha
};

namespace effect_rows {

constexpr QuarterRect kWhole{0, 0, 4, 4};
constexpr QuarterRect kUL{0, 0, 2, 2}, kUR{2, 0, 4, 2}, kLL{0, 2, 2, 4}, kLR{2, 2, 4, 4};

constexpr EffectInfo placed(std::uint8_t code, std::string_view name, std::string_view hint, EffectFamily family,
                            std::initializer_list<QuarterRect> rects)
{
    EffectInfo e{code, name, hint, family, 0, 0, {}, TileQuarter::None, AlphaRule::Keep, 0, 0};
    for (QuarterRect r : rects) e.targets[e.copies++] = r;
    return e;
}
constexpr EffectInfo position(std::uint8_t code, std::string_view name, std::string_view hint, QuarterRect r)
{
    return placed(code, name, hint, EffectFamily::Position, {r});
}
constexpr EffectInfo tiled(std::uint8_t code, std::string_view name, std::string_view hint,
                           std::initializer_list<QuarterRect> rects)
{
    return placed(code, name, hint, EffectFamily::Tiled, rects);
}
constexpr EffectInfo zoomed(std::uint8_t code, std::string_view name, std::string_view hint, TileQuarter quarter)
{
    EffectInfo e = placed(code, name, hint, EffectFamily::Zoom, {kWhole});
    e.zoom = quarter;
    return e;
}
constexpr EffectInfo masked(std::uint8_t code, std::string_view name, std::string_view hint, AlphaRule rule,
                            std::uint8_t arms = 0)
{
    EffectInfo e = placed(code, name, hint, EffectFamily::Mask, {kWhole});
    e.barRow = 1;
    e.alpha = rule;
    e.arms = arms;
    return e;
}
constexpr EffectInfo transparent(std::uint8_t code, std::string_view name, std::string_view hint, std::uint8_t alpha)
{
    EffectInfo e = placed(code, name, hint, EffectFamily::Transparency, {kWhole});
    e.barRow = 1;
    e.alpha = AlphaRule::FixedAlpha;
    e.fixedAlpha = alpha;
    return e;
}
constexpr EffectInfo withoutButton(EffectInfo e)
{
    e.barRow = -1;
    return e;
}

}  // namespace effect_rows

// Every effect in the effect bar's order; the one effect without a button comes last.
// Codes missing here (49 to 54, 56 to 255) draw like EffectPositionFull.
inline constexpr auto kEffects = [] {
    using namespace effect_rows;
    using enum AlphaRule;
    constexpr std::uint8_t kVertical = ArmUp | ArmDown, kHorizontal = ArmLeft | ArmRight;
    return std::array<EffectInfo, 50>{{
        position(0, "EffectPositionFull", " Position Full", kWhole),
        position(1, "EffectPositionUpperLeft", " Position Upper-Left", kUL),
        position(2, "EffectPositionUpperCenter", " Position Upper-Center", {1, 0, 3, 2}),
        position(3, "EffectPositionUpperRight", " Position Upper-Right", kUR),
        position(4, "EffectPositionCenterLeft", " Position Center-Left", {0, 1, 2, 3}),
        position(5, "EffectPositionCenter", " Position Center", {1, 1, 3, 3}),
        position(6, "EffectPositionCenterRight", " Position Center-Right", {2, 1, 4, 3}),
        position(7, "EffectPositionLowerLeft", " Position Lower-Left", kLL),
        position(8, "EffectPositionLowerCenter", " Position Lower-Center", {1, 2, 3, 4}),
        position(9, "EffectPositionLowerRight", " Position Lower-Right", kLR),
        tiled(10, "EffectTiledFull", " Tile Full", {kUL, kUR, kLL, kLR}),
        tiled(11, "EffectTiledHorizontalUpper", " Tile Upper Horizontally", {kUL, kUR}),
        tiled(47, "EffectTiledHorizontalCenter", " Tile Center Horizontally", {{0, 1, 2, 3}, {2, 1, 4, 3}}),
        tiled(12, "EffectTiledHorizontalLower", " Tile Lower Horizontally", {kLL, kLR}),
        tiled(13, "EffectTiledVerticalLeft", " Tile Left Vertically", {kUL, kLL}),
        tiled(48, "EffectTiledVerticalCenter", " Tile Center Vertically", {{1, 0, 3, 2}, {1, 2, 3, 4}}),
        tiled(14, "EffectTiledVerticalRight", " Tile Right Vertically", {kUR, kLR}),
        tiled(15, "EffectTiledUpperLeftDiagonal", " Tile Upper-Left Diagonally", {kUL, kUR, kLL}),
        tiled(16, "EffectTiledUpperRightDiagonal", " Tile Upper-Right Diagonally", {kUL, kUR, kLR}),
        tiled(17, "EffectTiledLowerRightDiagonal", " Tile Lower-Right Diagonally", {kUR, kLL, kLR}),
        tiled(18, "EffectTiledLowerLeftDiagonal", " Tile Lower-Left Diagonally", {kUL, kLL, kLR}),
        zoomed(43, "EffectZoomUpperLeftQuarter", " Zoom Upper-Left Quarter", TileQuarter::UpperLeft),
        zoomed(44, "EffectZoomUpperRightQuarter", " Zoom Upper-Right Quarter", TileQuarter::UpperRight),
        zoomed(45, "EffectZoomLowerLeftQuarter", " Zoom Lower-Left Quarter", TileQuarter::LowerLeft),
        zoomed(46, "EffectZoomLowerRightQuarter", " Zoom Lower-Right Quarter", TileQuarter::LowerRight),
        masked(19, "EffectMaskUpperLeftDiagonal", " Mask Upper-Left Diagonal", ClearFromAntiDiagonalDown),
        masked(20, "EffectMaskLowerRightDiagonal", " Mask Lower-Right Diagonal", ClearAboveAntiDiagonal),
        masked(21, "EffectMaskLowerLeftDiagonal", " Mask Lower-Left Diagonal", ClearFromDiagonalUp),
        masked(22, "EffectMaskUpperRightDiagonal", " Mask Upper-Right Diagonal", ClearFromDiagonalDown),
        masked(23, "EffectMaskCrossSection", " Mask 4-Way Wall Section", WallSection, kVertical | kHorizontal),
        masked(24, "EffectMaskHorizontalSection", " Mask Horizontal Wall Section", WallSection, kHorizontal),
        masked(25, "EffectMaskVerticalSection", " Mask Vertical Wall Section", WallSection, kVertical),
        masked(26, "EffectMaskUpperTSection", "Mask Upper-T Wall Section", WallSection, ArmUp | kHorizontal),
        masked(27, "EffectMaskLowerTSection", " Mask Lower-T Wall Section", WallSection, ArmDown | kHorizontal),
        masked(28, "EffectMaskLeftTSection", " Mask Left-T Wall Section", WallSection, kVertical | ArmLeft),
        masked(29, "EffectMaskRightTSection", " Mask Right-T Wall Section", WallSection, kVertical | ArmRight),
        masked(30, "EffectMaskUpperLeftSection", " Mask Upper-Left Corner Wall Section", WallSection, ArmUp | ArmLeft),
        masked(31, "EffectMaskUpperRightSection", " Mask Upper-Right Corner Wall Section", WallSection, ArmUp | ArmRight),
        masked(32, "EffectMaskLowerLeftSection", " Mask Lower-Left Corner Wall Section", WallSection, ArmDown | ArmLeft),
        masked(33, "EffectMaskLowerRightSection", " Mask Lower-Right Corner Wall Section", WallSection,
               ArmDown | ArmRight),
        // k tenths transparent give alpha 25 * (10 - k).
        transparent(34, "EffectTransparent10", " 10% Transparent", 225),
        transparent(35, "EffectTransparent20", " 20% Transparent", 200),
        transparent(36, "EffectTransparent30", " 30% Transparent", 175),
        transparent(37, "EffectTransparent40", " 40% Transparent", 150),
        transparent(38, "EffectTransparent50", " 50% Transparent", 125),
        transparent(39, "EffectTransparent60", " 60% Transparent", 100),
        transparent(40, "EffectTransparent70", " 70% Transparent", 75),
        transparent(41, "EffectTransparent80", " 80% Transparent", 50),
        transparent(42, "EffectTransparent90", " 90% Transparent", 25),
        // Reached only through stored data or an applet writing the byte: no name, no button.
        withoutButton(masked(55, "", "", ShadedWallSection, kVertical)),
    }};
}();

// The effects with a button, in the bar's order.
constexpr std::span<const EffectInfo> effectBar() { return std::span(kEffects).first(kEffects.size() - 1); }

// The table's row for `code`, or nullptr for a code without one (it draws like the plain effect).
const EffectInfo* findEffect(int code);

// The code of an applet constant ("EffectPositionFull" .. "EffectTiledVerticalCenter"),
// matched exactly; nothing for any other name.
constexpr std::optional<int> effectCodeNamed(std::string_view name)
{
    for (const EffectInfo& e : kEffects)
        if (!e.name.empty() && e.name == name) return e.code;
    return std::nullopt;
}

// The tile whole over the whole cell: the effect of the background and of a fresh pick.
inline constexpr int kPlainEffect = effectCodeNamed("EffectPositionFull").value();

// The rectangles (right and bottom exclusive) a tile is drawn into in a W x W cell.
struct TargetRects {
    tilelib::Rect rects[4];
    int count = 0;
    std::span<const tilelib::Rect> all() const { return {rects, static_cast<std::size_t>(count)}; }
};
TargetRects targetRects(int effect, int cellWidth);

// For the zoom effects: the quarter cut from a tile N pixels wide. False otherwise.
bool zoomQuarter(int effect, int tileWidth, tilelib::Rect& quarter);

// Applies a mask or transparency effect to an alpha plane of width x height
// (rows without padding). Other effects leave it as it is. The shaded wall section also
// darkens the colour plane (3 bytes per pixel), which may therefore be written too.
void applyAlphaEffect(int effect, int width, int height, std::span<std::uint8_t> alpha, std::span<std::uint8_t> color);

// True when the effect changes the alpha plane (so an image needs one).
bool changesAlpha(int effect);

}  // namespace mapcore
