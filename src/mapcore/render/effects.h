#pragma once
// The effect codes of a layer slot: where the tile goes in its cell, whether it repeats,
// which quarter is zoomed, which part is masked away, how transparent it is.

#include <cstdint>
#include <span>
#include <string_view>

#include "tilelib/rect.h"

namespace mapcore {

struct EffectInfo {
    int code;
    std::string_view name;  // the applets' constant
    std::string_view hint;  // the effect button's hint
};

// The 49 named effects in effect-bar order.
std::span<const EffectInfo> effectBar();

// The rectangles (right and bottom exclusive) a tile is drawn into in a W x W cell.
// Codes that place nothing special (and unknown codes) give the whole cell.
struct TargetRects {
    tilelib::Rect rects[4];
    int count = 0;
    std::span<const tilelib::Rect> all() const { return {rects, static_cast<std::size_t>(count)}; }
};
TargetRects targetRects(int effect, int cellWidth);

// For the zoom effects 43..46: the quarter cut from a tile N pixels wide. False otherwise.
bool zoomQuarter(int effect, int tileWidth, tilelib::Rect& quarter);

// Applies a mask or transparency effect to an alpha plane of width x height
// (rows without padding). Other effects leave it as it is. Effect 55 also darkens the
// colour plane (3 bytes per pixel), which may therefore be written too.
void applyAlphaEffect(int effect, int width, int height, std::span<std::uint8_t> alpha, std::span<std::uint8_t> color);

// True when the effect changes the alpha plane (so an image needs one).
bool changesAlpha(int effect);

}  // namespace mapcore
