// A tileset's header and tiles as JSON.

#include "cli/tileset_json.h"

namespace cli {
namespace {

// Builds the JSON value for a tileset: the header fields, then an array with one object per tile
// made by tileJson. Text from the tileset goes through cp1252Json, while numbers and flags are
// stored directly. Nothing is printed here; the caller chooses the layout.
Json tileJson(std::size_t index, const tilelib::PngImage& image, const tilelib::TTileProperties& p)
{
    return {{"index", index},
            {"name", cp1252Json(p.tileName())},
            {"id", p.tileId()},
            {"defaultLayer", p.defaultLayer()},
            {"hidden", p.hidden()},
            {"smartGroupStart", p.smartGroupStart()},
            {"width", image.width()},
            {"height", image.height()},
            {"colorType", static_cast<int>(image.colorType())}};
}

}  // namespace

Json tilesetJson(const tilelib::Tileset& t)
{
    const auto& h = t.header();
    // Starting from an explicit array makes a tileset without tiles give an empty list.
    Json tiles = Json::array();
    // The image and the properties of a tile are separate lists that share one index.
    for (std::size_t i = 0; i < t.tileCount(); ++i) tiles.push_back(tileJson(i, t.image(i), t.props(i)));
    return {{"signature", cp1252Json(h.signatureText())},
            {"version", h.version()},
            {"tileCount", h.tileCount()},
            {"author", cp1252Json(h.author())},
            {"copyright", cp1252Json(h.copyright())},
            {"website", cp1252Json(h.website())},
            {"email", cp1252Json(h.email())},
            {"lastTileId", h.lastTileId()},
            {"tiles", tiles}};
}

}  // namespace cli
