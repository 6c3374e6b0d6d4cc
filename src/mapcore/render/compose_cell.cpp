// Composes one cell from its background and eight layers, applying each slot's effect and
// rotation to its tile.

#include "compose_cell.h"

#include <algorithm>

#include "mapcore/render/effects.h"
#include "tilelib/image_xform.h"

namespace mapcore {

namespace {

// An RGBA copy whatever the stored colour type: the planes are already 8-bit colour, so
// greyscale and palette tiles take every effect and rotation like RGB ones.
tilelib::PngImage rgbaCopy(const tilelib::PngImage& source)
{
    // The blank copy has the source's size and always carries an alpha plane, so the mask code has
    // one to write to even when the tile was stored without it.
    auto image = tilelib::PngImage::blank(tilelib::ColorType::RgbAlpha, source.width(), source.height());
    for (int y = 0; y < source.height(); ++y) {
        std::ranges::copy(source.colorRow(y), image.colorRow(y).begin());
        if (source.hasAlpha())
            std::ranges::copy(source.alphaRow(y), image.alphaRow(y).begin());
        else
            std::ranges::fill(image.alphaRow(y), 255);
    }
    return image;
}

bool isHidden(const tilelib::Tileset& tileset, int tile) { return tileset.props(static_cast<std::size_t>(tile)).hidden(); }

}  // namespace

// The steps run in a fixed order: the zoom quarter is cut first, so everything after it works at
// the cropped size, and the rotation comes last, so a mask turns together with its tile.
std::optional<tilelib::PngImage> workingImage(const tilelib::PngImage& tile, int effect, int rotation)
{
    std::optional<tilelib::PngImage> work;
    tilelib::Rect quarter;
    if (zoomQuarter(effect, tile.width(), quarter)) {
        work = tilelib::CropImage(rgbaCopy(tile), quarter);
        if (!work) return std::nullopt;
    } else {
        work = rgbaCopy(tile);
    }
    if (changesAlpha(effect)) {
        // applyAlphaEffect works on unpadded planes of w alpha bytes and 3 * w colour bytes per
        // row, so it gets copies, and the result goes back row by row. Colour is copied too
        // because the shaded wall section also writes black pixels.
        std::vector<std::uint8_t> alpha(work->alphaData().begin(), work->alphaData().end());
        std::vector<std::uint8_t> color(work->colorData().begin(), work->colorData().end());
        applyAlphaEffect(effect, work->width(), work->height(), alpha, color);
        for (int y = 0; y < work->height(); ++y) {
            auto w = static_cast<std::size_t>(work->width());
            std::copy_n(alpha.begin() + y * w, w, work->alphaRow(y).begin());
            std::copy_n(color.begin() + y * w * 3, w * 3, work->colorRow(y).begin());
        }
    }
    // The slot stores half the angle, so a stored 45 turns the image by 90 degrees.
    if (rotation != 0) tilelib::RotateImage(*work, 2.0L * rotation);
    return work;
}

void ComposeCell(const TMap& level, const tilelib::Tileset& tileset, int x, int y, tilelib::RgbSurface& cell)
{
    // x and y are 1-based here, while the level's accessors count from 0, hence the x - 1 and y -
    // 1 below.
    if (x < 1 || x > kMapSize || y < 1 || y > kMapSize) return;
    const int W = cell.width();
    const int tileCount = static_cast<int>(tileset.tileCount());

    const int background = level.background();
    // Background 0 means none, and an index past the end of the tileset is skipped. The hidden
    // flag is not consulted for the background.
    if (background != 0 && background < tileCount) cell.drawImage(tileset.image(background), {0, 0, W, W});

    // Layers are drawn in ascending order, so a higher layer covers the lower ones.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!level.layerVisible(layer)) continue;
        const int tile = level.tileIndex(x - 1, y - 1, layer);
        // Tile 0 marks an empty slot. The range test has to come before the hidden test and the
        // image lookup, because both index the tileset with this number.
        if (tile == 0 || tile >= tileCount) continue;
        if (!level.showHidden() && isHidden(tileset, tile)) continue;
        const int effect = level.tileEffect(x - 1, y - 1, layer);
        auto work = workingImage(tileset.image(tile), effect, level.tileRotation(x - 1, y - 1, layer));
        if (!work) continue;
        // The same working image is drawn once per rectangle: effect 10 in a cell 32 wide draws it
        // four times, each into a 16 x 16 quarter.
        for (const auto& rect : targetRects(effect, W).all()) cell.drawImage(*work, rect);
    }
}

}  // namespace mapcore
