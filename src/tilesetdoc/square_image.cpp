// Centres a non-square image on a square canvas.

#include "square_image.h"

#include <algorithm>
#include <utility>

namespace tilesetdoc {

using tilelib::ColorType;
using tilelib::PngImage;

PngImage makeSquare(PngImage image)
{
    const int width = image.width(), height = image.height();
    if (width == height) return image;

    const int side = std::max(width, height);
    // The decoder holds every pixel as B, G, R (palette and grey expanded), and an alpha
    // plane whenever the file gives pixels transparency, so one copy loop serves all types.
    const bool alpha = image.hasAlpha();
    PngImage square = PngImage::blank(alpha ? ColorType::RgbAlpha : ColorType::Rgb, side, side);
    const int x0 = (side - width) / 2;
    const int y0 = (side - height) / 2;
    const PngImage& source = image;
    for (int y = 0; y < height; ++y) {
        std::ranges::copy(source.colorRow(y), square.colorRow(y + y0).begin() + 3 * x0);
        if (alpha) std::ranges::copy(source.alphaRow(y), square.alphaRow(y + y0).begin() + x0);
    }
    return square;
}

}  // namespace tilesetdoc
