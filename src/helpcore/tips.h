/*
 * Constant texts compiled into the program, which callers read by position without loading or
 * releasing anything.
 */
#pragma once
// The tips of the Tips and Tricks dialog, in the order it shows them.

#include <array>
#include <string_view>

namespace helpcore {

// The count is part of the type and must change with the list: one text too many does not compile,
// one too few leaves an empty tip at the end. Neighbouring literals without a comma between them
// form one tip, so the blank at the end of a piece separates two words.
inline constexpr std::array<std::string_view, 8> kTips{
    "You can press CTRL+R will generate a random map using the currently loaded Geoset.",
    "You can Load, Save and Create new Geosets using the Geoset option of the File Menu.  Geosets are collections "
    "of 12x12 tile maplets which are used by Vellmark to generate random maps.",
    "You can use the Layer tool to place tiles on a specific layer. ",
    "You can use the Export Tiled Images option of the File menu to export extremely large graphic images as a "
    "series of smaller images, thus allowing the images to be generated on systems with less memory.",
    "You can use the smart tools (mountains, forest, water, swamp, etc) to quickly create forests, lakes and more "
    "with only a few mouse clicks.",
    "The tile palette may be adjusted to display more symbols on screen.",
    "Fill layer eight with a tile to cover the map, then remove tiles on this layer to reveal visited areas for "
    "your players.",
    "For best results use diagonal & wall tile effects should be used on square PNG tiles.",
};

}  // namespace helpcore
