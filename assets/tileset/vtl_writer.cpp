// Turns the painted canvases into PNG tiles and writes the default tileset file through the
// tile library.

#include "vtl_writer.h"

#include "png_writer.h"
#include "tile_catalog.h"

#include "tilelib/tileset.h"

namespace art {
namespace {

// Floors and walls are stored as RGB; anything with transparency as RGBA.
tilelib::PngImage toPng(const Canvas& canvas)
{
    // Decides both the colour type and, below, whether the alpha row is written.
    bool alpha = !canvas.opaque();
    auto type = alpha ? tilelib::ColorType::RgbAlpha : tilelib::ColorType::Rgb;
    tilelib::PngImage image = tilelib::PngImage::blank(type, canvas.width(), canvas.height());
    std::vector<std::uint8_t> bytes = canvasBytes(canvas, true);
    for (int y = 0; y < canvas.height(); ++y) {
        auto colour = image.colorRow(y);
        auto alphaRow = image.alphaRow(y);
        for (int x = 0; x < canvas.width(); ++x) {
            // Four bytes per pixel, row by row: at width 64, x = 2 and y = 1 start at byte 264.
            const std::uint8_t* p = &bytes[static_cast<std::size_t>((y * canvas.width() + x) * 4)];
            std::size_t i = static_cast<std::size_t>(x);
            colour[i * 3] = p[2];   // blue, green, red
            colour[i * 3 + 1] = p[1];
            colour[i * 3 + 2] = p[0];
            if (alpha) alphaRow[i] = p[3];
        }
    }
    return image;
}

}  // namespace

// Catalog order decides the tile IDs, so inserting a tile shifts the ID of each one after it.
// Smart groups rely on this too, since their members are found by counting up from the start tile.
tilelib::Tileset buildTileset(const TileCatalog& catalog)
{
    tilelib::Tileset tileset = tilelib::Tileset::createNew();
    tileset.header().setAuthor("Vellmark");
    tileset.header().setCopyright("Vellmark default tileset, drawn by code; free to use in your maps");
    for (const auto& tile : catalog.tiles()) {
        auto& header = tileset.header();
        // Raised before props reads it below, so the header and the new tile agree on the ID. The
        // counter is 16 bits wide, so the last ID must not pass 65535.
        header.setLastTileId(static_cast<std::uint16_t>(header.lastTileId() + 1));
        tilelib::TTileProperties props;
        props.setDefaultLayer(tile.layer);
        props.setHidden(tile.hidden);
        props.setSmartGroupStart(tile.smartGroupStart);
        props.setTileName(tile.name);
        props.setTileId(header.lastTileId());
        tileset.appendTile(toPng(tile.image), props);
    }
    return tileset;
}

void writeTileset(const TileCatalog& catalog, const std::filesystem::path& path)
{
    // The whole tileset is built in memory first, so an exception while converting tiles comes
    // before save touches the path.
    tilelib::Tileset tileset = buildTileset(catalog);
    tileset.save(path);
}

}  // namespace art
